"""smtp_server.py FOLDER: a TLS mail server on loopback for the account clerk / secret.

Makes FOLDER/cert.pem, prints its port, and adds a line of JSON to FOLDER/mails for each message it takes.
Ends when its standard input is closed.
"""

import asyncio
import email
import email.policy
import json
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult


class Inbox:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody@"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        body = message.get_body()
        mail = {
            "envelope": " ".join([envelope.mail_from, ">", *envelope.rcpt_tos]),
            "to": message["To"],
            "subject": message["Subject"],
            "type": f"{body.get_content_type()} {body.get_content_charset()}",
            "body": body.get_payload(decode=True).decode(),
            "files": " ".join(
                f"{part.get_filename()}:{len(part.get_payload(decode=True))}" for part in message.iter_attachments()
            ),
        }
        with open("mails", "a") as mails:
            print(json.dumps(mail), file=mails)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, account):
    return AuthResult(success=(account.login, account.password) == (b"clerk", b"secret"), handled=False)


def tls_context():
    subprocess.run(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem -out cert.pem"
        " -subj /CN=test -addext subjectAltName=IP:127.0.0.1".split(),
        check=True,
        capture_output=True,
    )
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain("cert.pem", "key.pem")
    return context


def connection():
    return SMTP(Inbox(), hostname="test", authenticator=authenticate, auth_required=True, auth_require_tls=False)


async def serve():
    server = await asyncio.get_running_loop().create_server(connection, "127.0.0.1", 0, ssl=tls_context())
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)


os.chdir(sys.argv[1])
asyncio.run(serve())
