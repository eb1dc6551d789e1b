/*
 * Calls a driver library's functions by name with an argument list whose length and kinds are
 * known only at run time. Each argument becomes one machine word, and a template recursion picks
 * the function type with that many parameters.
 */
#include "platform/vendor_library.h"

#include "base/error.h"
#include "platform/device_text.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#define VENDOR_CALL __stdcall
#else
#define VENDOR_CALL
#endif

namespace kevra {

namespace {

// A whole number of any size and a pointer each travel in one machine word, so only their count tells the
// signatures apart.
using Word = qintptr;
template <std::size_t>
using WordAt = Word;

template <std::size_t... Index>
int callWith(QFunctionPointer function, [[maybe_unused]] const Word* words, std::index_sequence<Index...>)
{
    // Under __stdcall on 32-bit Windows the called function takes its arguments off the stack, so
    // this type must have exactly as many parameters as the function.
    return reinterpret_cast<int(VENDOR_CALL*)(WordAt<Index>...)>(function)(words[Index]...);
}

template <std::size_t Count = 0>
int callWith(QFunctionPointer function, const std::vector<Word>& words)
{
    // Count climbs from 0 until it equals the list's size: three arguments stop at 3 and pass
    // words[0] to words[2], while seventeen throw.
    if (words.size() == Count)
        return callWith(function, words.data(), std::make_index_sequence<Count>());
    if constexpr (Count < VendorLibrary::MostArguments)
        return callWith<Count + 1>(function, words);
    else
        throw Error("驅動程式的參數過多");
}

} // namespace

VendorLibrary::VendorLibrary(const QString& path)
{
    const QFileInfo file(path);
    m_library.setFileName(file.exists() ? file.absoluteFilePath() : file.fileName());
    if (m_library.load())
        return;
    const QString advice = QString("無法載入驅動程式 %1,請安裝原廠驅動程式").arg(file.fileName());
    if (!file.exists())
        throw Error(advice);
    throw Error(advice + "\n檔案存在,但無法載入(版本不符或已損壞)", m_library.errorString());
}

VendorLibrary::~VendorLibrary()
{
    m_library.unload();
}

int VendorLibrary::call(const QString& function, const std::vector<Argument>& arguments)
{
    const QFunctionPointer address = m_library.resolve(function.toLatin1());
    if (!address)
        throw Error(QString("驅動程式 %1 沒有 %2 功能").arg(QFileInfo(m_library.fileName()).fileName(), function));

    // Owns the converted texts until the function returns; a growing list moves the QByteArray
    // objects, not the bytes that earlier words point to.
    QByteArrayList texts;
    std::vector<Word> words;
    for (const Argument& argument : arguments) {
        if (const auto* text = std::get_if<QString>(&argument))
            words.push_back(reinterpret_cast<Word>(texts.emplace_back(deviceBytes(*text)).data()));
        else
            words.push_back(std::get<int>(argument));
    }
    return callWith(address, words);
}

} // namespace kevra
