# Sourced by the signing and release tests: throwaway certificates, valid for two days.
# certyfikat FOLDER: a code-signing certificate (cert.pem, klucz.pem) and the .pfx a maintainer would hand
# over (podpis.pfx, password tajne-haslo).
certyfikat() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Bramor test" -addext extendedKeyUsage=codeSigning \
        -keyout "$1/klucz.pem" -out "$1/cert.pem" 2>/dev/null
    openssl pkcs12 -export -inkey "$1/klucz.pem" -in "$1/cert.pem" -out "$1/podpis.pfx" -passout pass:tajne-haslo
}

# urzadCzasu FOLDER: starts an RFC 3161 time-stamping authority on the loopback address (OpenSSL's ts command
# answering each request, with a certificate of its own in FOLDER/tsa.pem) and prints its address. It holds
# none of the caller's output open; the caller ends it, Ctrl-C included: kill "$(cat FOLDER/tsa.pid)".
urzadCzasu() {
    local k=$1
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Bramor test TSA" \
        -addext extendedKeyUsage=critical,timeStamping -keyout "$k/tsa.key" -out "$k/tsa.pem" 2>/dev/null
    echo 01 >"$k/tsa.serial"
    cat >"$k/tsa.cnf" <<KONIEC
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = $k/tsa.serial
signer_cert = $k/tsa.pem
signer_key = $k/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ess_cert_id_alg = sha256
KONIEC
    cat >"$k/tsa.py" <<'KONIEC'
import http.server, subprocess, sys
class Odpowiedz(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        zapytanie = self.rfile.read(int(self.headers['Content-Length']))
        r = subprocess.run(['openssl', 'ts', '-reply', '-config', sys.argv[1], '-queryfile', '/dev/stdin',
                            '-out', '/dev/stdout'], input=zapytanie, capture_output=True)
        self.send_response(200 if r.returncode == 0 else 500)
        self.send_header('Content-Type', 'application/timestamp-reply')
        self.send_header('Content-Length', str(len(r.stdout)))
        self.end_headers()
        self.wfile.write(r.stdout)
    def log_message(self, *args):
        pass
serwer = http.server.HTTPServer(('127.0.0.1', 0), Odpowiedz)
print(serwer.server_port, flush=True)
serwer.serve_forever()
KONIEC
    python3 "$k/tsa.py" "$k/tsa.cnf" >"$k/tsa.port" 2>"$k/tsa.err" </dev/null &
    echo $! >"$k/tsa.pid"
    local i
    for i in $(seq 50); do [ -s "$k/tsa.port" ] && break; sleep 0.1; done
    [ -s "$k/tsa.port" ] || { echo "FAILED: the time-stamping authority did not start" >&2; return 1; }
    echo "http://127.0.0.1:$(cat "$k/tsa.port")"
}
