#!/usr/bin/python3
"""A loopback SMTP server for the feedback tests.

smtp_server.py OUTDIR [--tls CERT KEY] --user NAME --password SECRET
Prints "ready PORT" once it listens on 127.0.0.1. With --tls it offers STARTTLS and requires it before the
login; without, it offers no TLS at all. Each login attempt appends a line to OUTDIR/auth.log; each delivered
message is saved as OUTDIR/message-N.eml, its text as body-N.txt, its subject as subject-N.txt, its
recipients as rcpt-N.txt and its attachment as OUTDIR/attachment-N.zip. Ends on stdin's end.
"""
import argparse
import email
import email.policy
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("outdir")
    parser.add_argument("--tls", nargs=2)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    args = parser.parse_args()
    count = [0]

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user and \
            auth_data.password.decode() == args.password
        with open(os.path.join(args.outdir, "auth.log"), "a") as log:
            log.write("%s tls=%s ok=%s\n" % (mechanism, session.ssl is not None, ok))
        return AuthResult(success=ok)

    class Handler:
        async def handle_DATA(self, server, session, envelope):
            count[0] += 1
            n = count[0]
            with open(os.path.join(args.outdir, "message-%d.eml" % n), "wb") as out:
                out.write(envelope.content)
            with open(os.path.join(args.outdir, "rcpt-%d.txt" % n), "w") as out:
                out.write("\n".join(envelope.rcpt_tos))
            message = email.message_from_bytes(envelope.content, policy=email.policy.default)
            body = message.get_body(preferencelist=("plain",))
            with open(os.path.join(args.outdir, "body-%d.txt" % n), "w") as out:
                out.write(body.get_content() if body else "")
            with open(os.path.join(args.outdir, "subject-%d.txt" % n), "w") as out:
                out.write(str(message["subject"]))
            for part in message.iter_attachments():
                with open(os.path.join(args.outdir, "attachment-%d.zip" % n), "wb") as out:
                    out.write(part.get_payload(decode=True))
            return "250 OK"

    context = None
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls[0], args.tls[1])
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                            require_starttls=context is not None, authenticator=authenticate,
                            auth_required=True, auth_require_tls=context is not None)
    controller.start()
    print("ready %d" % port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
