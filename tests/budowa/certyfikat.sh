# Sourced by the signing and release tests: throwaway certificates, valid for 60 days (past the 30 that the
# release's quick checks ask for) unless told otherwise.
# certyfikat FOLDER: a code-signing certificate (cert.pem, klucz.pem) and the .pfx a maintainer would hand
# over (podpis.pfx, password tajne-haslo).
certyfikat() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 60 -subj "/CN=Bramor test" -addext extendedKeyUsage=codeSigning \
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

# token FOLDER: a SoftHSM2 token of its own (SOFTHSM2_CONF is exported to it), PIN 1234, holding an RSA key
# generated inside it and never extractable, as a CA's code-signing key is now kept; its public half in
# FOLDER/token.pub.pem; the key's pkcs11: URI in $tokenUri. The module: Debian's softhsm2 ($softhsm2Modul).
softhsm2Modul=/usr/lib/softhsm/libsofthsm2.so
token() {
    local k=$1
    mkdir -p "$k/tokeny"
    printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$k/tokeny" >"$k/softhsm2.conf"
    export SOFTHSM2_CONF=$k/softhsm2.conf
    softhsm2-util --init-token --free --label bramor --pin 1234 --so-pin 5678 >/dev/null
    pkcs11-tool --module "$softhsm2Modul" --token-label bramor --login --pin 1234 --keypairgen --key-type rsa:2048 \
        --id 01 --label podpis >"$k/token.txt" 2>&1
    grep -q "never extractable" "$k/token.txt" || { echo "FAILED: the token's key may be extracted" >&2; return 1; }
    pkcs11-tool --module "$softhsm2Modul" --token-label bramor --read-object --type pubkey --id 01 \
        -o "$k/token.pub.der" >/dev/null 2>&1
    openssl pkey -pubin -inform DER -in "$k/token.pub.der" -out "$k/token.pub.pem"
    tokenUri="pkcs11:token=bramor;object=podpis;type=private"
}

# lancuch FOLDER PUBLIC-KEY NAME [DAYS [USAGE]]: a throwaway root (FOLDER/root.pem, made once) and
# intermediate, and a leaf certificate over the public key given (a token's, whose private half the leaf's
# maker never sees), valid for DAYS (60 unless given; -1 ended yesterday), for USAGE (codeSigning unless given).
# Writes FOLDER/NAME.pem, the chain as a maintainer hands it over: the leaf, then the intermediate.
lancuch() {
    local k=$1 klucz=$2 nazwa=$3 dni=${4:-60} uzycie=${5:-codeSigning}
    if [ ! -f "$k/root.pem" ]; then
        openssl req -x509 -newkey rsa:2048 -nodes -days 60 -subj "/CN=Bramor test root" \
            -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
            -keyout "$k/root.key" -out "$k/root.pem" 2>/dev/null
        openssl req -new -newkey rsa:2048 -nodes -subj "/CN=Bramor test intermediate" -keyout "$k/posredni.key" \
            -out "$k/posredni.csr" 2>/dev/null
        printf 'basicConstraints=critical,CA:TRUE,pathlen:0\nkeyUsage=critical,keyCertSign,cRLSign\n' >"$k/posredni.ext"
        openssl x509 -req -in "$k/posredni.csr" -CA "$k/root.pem" -CAkey "$k/root.key" -CAcreateserial -days 60 \
            -extfile "$k/posredni.ext" -out "$k/posredni.pem" 2>/dev/null
    fi
    printf 'basicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' "$uzycie" \
        >"$k/$nazwa.ext"
    openssl x509 -new -subj "/CN=Bramor test publisher" -force_pubkey "$klucz" -CA "$k/posredni.pem" \
        -CAkey "$k/posredni.key" -days "$dni" -extfile "$k/$nazwa.ext" -out "$k/$nazwa.lisc.pem" 2>/dev/null
    cat "$k/$nazwa.lisc.pem" "$k/posredni.pem" >"$k/$nazwa.pem"
}
