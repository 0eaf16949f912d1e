/*
 * Encrypts and decrypts short texts with AES-256-GCM under a key kept in a file of its own. Both
 * directions find the key's path, refuse it when it lies inside the server folder, and read the
 * key afresh into a buffer that is wiped afterwards. Encrypting first makes sure that a key file
 * exists; decrypting never creates one, since a new key could not open old secrets. Failures are
 * raised as EErro, and a key file that exists but cannot be used is never replaced. The state
 * shared between calls is the path set for tests.
 */
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/ConnectionString.h"
#include "platform/settings/IniFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <array>
#include <cstring>
#include <memory>

#include "platform/db/LibCrypto.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Key, nonce and tag sizes in bytes. They fix the stored layout, and the prefix is also
// authenticated with the text, so changing any of these makes the secrets already stored
// unreadable.
constexpr int kTamanhoDaChave = 32;
constexpr int kTamanhoDoNonce = 12;
constexpr int kTamanhoDaEtiqueta = 16;
constexpr char kPrefixo[] = "TSG1:";

// An empty path means no override, and the installation setting applies.
QString &arquivoDosTestes()
{
    static QString caminho;
    return caminho;
}

// Wiped on every way out, so the key never outlives the call.
struct Chave {
    std::array<unsigned char, kTamanhoDaChave> bytes{};
    ~Chave() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Declare it after the array it wipes: locals are destroyed in reverse order, so the array is
// still alive here. The array must not be shared either, since data() would detach and only the
// new copy would be wiped.
struct Limpar {
    QByteArray &dados;
    ~Limpar()
    {
        if (!dados.isEmpty())
            OPENSSL_cleanse(dados.data(), size_t(dados.size()));
    }
};

// Lets the context be freed on every way out, including the throws after a failed step.
struct LiberarContexto {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto>;

QString naoEncontrada(const QString &caminho)
{
    return QStringLiteral("A chave de segredos da instalação não foi encontrada em '%1'.").arg(QDir::toNativeSeparators(caminho));
}

QString abertaAOutros(const QString &caminho)
{
    return QStringLiteral("A chave de segredos da instalação em '%1' pode ser lida por outros usuários; "
                          "ela precisa ser legível só pelo dono (permissão 600).")
        .arg(QDir::toNativeSeparators(caminho));
}

QString danificada(const QString &caminho)
{
    return QStringLiteral("A chave de segredos da instalação em '%1' está danificada: ela deve ter %2 bytes.")
        .arg(QDir::toNativeSeparators(caminho))
        .arg(kTamanhoDaChave);
}

QByteArray prefixo() { return QByteArray(kPrefixo); }

#ifdef Q_OS_UNIX
// Reads through one descriptor, so the permissions checked are those of the file read.
bool lerChave(const QString &caminho, Chave &chave)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file gives false, which lets CriarChaveDeSegredos make a new one. Any
        // other failure raises, so a key that exists but cannot be opened is not taken for absent.
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        throw EErro(naoEncontrada(caminho) + QStringLiteral(" Ela não pôde ser lida: %1.").arg(QString::fromLocal8Bit(strerror(errno))));
    }
    struct stat st {};
    // Opening a folder for reading succeeds on Unix, so the kind of file is checked apart.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EErro(naoEncontrada(caminho) + QStringLiteral(" O caminho não é um arquivo."));
    }
    // Any right for group or others is refused: mode 0640 leaves 040 under this mask, while 0600
    // and 0400 leave 0.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        throw EErro(abertaAOutros(caminho));
    }
    unsigned char extra = 0;
    size_t lidos = 0;
    // read may return fewer bytes than asked or be interrupted by a signal, so it is repeated
    // until the key is full, the file ends or an error occurs.
    while (lidos < chave.bytes.size()) {
        const ssize_t n = ::read(fd, chave.bytes.data() + lidos, chave.bytes.size() - lidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lidos += size_t(n);
    }
    // One byte more is tried to detect a longer file: a 33-byte file, such as a key with a line
    // break added, counts as damaged instead of being cut to 32.
    const bool sobra = lidos == chave.bytes.size() && ::read(fd, &extra, 1) > 0;
    ::close(fd);
    if (lidos != chave.bytes.size() || sobra)
        throw EErro(danificada(caminho));
    return true;
}
#else
bool lerChave(const QString &caminho, Chave &chave)
{
    QFile f(caminho);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(naoEncontrada(caminho) + QStringLiteral(" Ela não pôde ser lida: %1.").arg(f.errorString()));
    // One byte beyond the key size is requested, so the size check catches files that are too long
    // as well as too short.
    QByteArray dados = f.read(kTamanhoDaChave + 1);
    Limpar limpar{dados};
    if (dados.size() != kTamanhoDaChave)
        throw EErro(danificada(caminho));
    std::copy(dados.cbegin(), dados.cend(), chave.bytes.begin());
    return true;
}
#endif

// The folder as the file system has it, also when its last parts do not exist yet.
QString caminhoReal(const QString &caminho)
{
    QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(caminho)));
    QStringList faltando;
    // canonicalFilePath gives an empty text for a path that does not exist, so the walk climbs to
    // the nearest existing folder and remembers the missing parts. If /a/srv links to /mnt/s, then
    // /a/srv/novo/k becomes /mnt/s/novo/k even before "novo" exists.
    while (!info.exists() && !info.isRoot() && info.fileName() != info.filePath()) {
        faltando.prepend(info.fileName());
        info = QFileInfo(info.absolutePath());
    }
    QString real = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    for (const QString &parte : std::as_const(faltando))
        real = QDir(real).filePath(parte);
    return QDir::cleanPath(real);
}

// A key that travels with the databases protects nothing: a copy of the server folder would
// carry both. Refused whichever way the setting reaches it (links included).
void exigirForaDoServidor(const QString &caminho)
{
    // With no data module, a database other than SQLite or a blank data source, there is no server
    // folder to compare with and the path is accepted.
    if (!ModuloDados)
        return;
    const db::ConnectionString conexao(ModuloDados->Empresa.connectionString());
    if (!conexao.isSqlite() || conexao.dataSource().trimmed().isEmpty())
        return;
    const QString servidor = caminhoReal(conexao.dataSource());
    const QString chave = caminhoReal(caminho);
    // The added slash keeps the comparison to whole folder names: /dados/srv2/k is not inside
    // /dados/srv.
    if (chave == servidor || chave.startsWith(servidor + u'/'))
        throw EErro(QStringLiteral("O arquivo da chave dos segredos \"%1\" fica dentro da pasta do servidor \"%2\". "
                                   "Indique em [Segredos] ArquivoDaChave de tessela.instalacao.ini um lugar fora dela.")
                        .arg(QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(conexao.dataSource())));
}

// Fills `chave` for use or raises; unlike CriarChaveDeSegredos, it treats a missing file as an
// error. The location is checked before the file is opened.
void exigirChave(Chave &chave)
{
    const QString caminho = ArquivoDaChaveDeSegredos();
    exigirForaDoServidor(caminho);
    if (!lerChave(caminho, chave))
        throw EErro(naoEncontrada(caminho));
}

void escreverChaveNova(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (!QDir().mkpath(info.absolutePath()))
        throw EErro(QStringLiteral("A pasta da chave de segredos da instalação '%1' não pôde ser criada.")
                        .arg(QDir::toNativeSeparators(info.absolutePath())));
    Chave chave;
    if (RAND_bytes(chave.bytes.data(), int(chave.bytes.size())) != 1)
        throw EErro(QStringLiteral("Não foi possível gerar a chave de segredos da instalação."));
    // Builds the exception and leaves the throw to the caller, so each place can clean up first.
    const auto falha = [&](const QString &motivo) {
        return EErro(QStringLiteral("A chave de segredos da instalação não pôde ser criada em '%1': %2.")
                         .arg(QDir::toNativeSeparators(caminho), motivo));
    };
#ifdef Q_OS_UNIX
    // Written whole under a private name with owner-only rights from the start, then linked in
    // place: link never replaces a key another run made meanwhile (that would lose its secrets).
    const QByteArray final = QFile::encodeName(caminho);
    // The process number keeps simultaneous runs apart. A leftover of the same name is removed
    // first, because O_EXCL below refuses an existing file.
    const QByteArray temporario = final + ".novo-" + QByteArray::number(qint64(::getpid()));
    ::unlink(temporario.constData());
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw falha(QString::fromLocal8Bit(strerror(errno)));
    size_t escritos = 0;
    while (escritos < chave.bytes.size()) {
        const ssize_t n = ::write(fd, chave.bytes.data() + escritos, chave.bytes.size() - escritos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        escritos += size_t(n);
    }
    // The bytes are forced to disk before the file gets its final name, so that name does not come
    // to stand for a half-written key.
    const bool gravada = escritos == chave.bytes.size() && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may overwrite errno before the message is built.
    const int erroDaGravacao = errno;
    ::close(fd);
    if (!gravada) {
        ::unlink(temporario.constData());
        throw falha(QString::fromLocal8Bit(strerror(erroDaGravacao)));
    }
    const int ligada = ::link(temporario.constData(), final.constData());
    const int erroDoLink = errno;
    ::unlink(temporario.constData());
    // EEXIST counts as success: another run has put its key in place, and that one is kept. The
    // key generated here is dropped, so the caller must read the file again instead of assuming
    // which key it holds.
    if (ligada != 0 && erroDoLink != EEXIST)
        throw falha(QString::fromLocal8Bit(strerror(erroDoLink)));
#else
    QFile f(caminho);
    // NewOnly makes the open fail when the file exists, so a key made meanwhile by another run is
    // left as it is.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (f.exists())
            return;
        throw falha(f.errorString());
    }
    // A partly written file is removed; left there, it would be reported as damaged from then on
    // and block the creation of a new one.
    if (f.write(reinterpret_cast<const char *>(chave.bytes.data()), qint64(chave.bytes.size())) != kTamanhoDaChave) {
        f.close();
        f.remove();
        throw falha(f.errorString());
    }
#endif
}
}

QString ArquivoDaChaveDeSegredos()
{
    // The test path is returned exactly as given and goes before the setting. Otherwise the
    // setting is looked up on each call, which needs the application object for its folder.
    if (!arquivoDosTestes().isEmpty())
        return arquivoDosTestes();
    const QDir configuracao(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
    const QString definido = ini.value(QStringLiteral("Segredos"), QStringLiteral("ArquivoDaChave")).trimmed();
    if (definido.isEmpty())
        return configuracao.filePath(QStringLiteral("tessela.chave"));
    // absoluteFilePath leaves an absolute path as it is and puts a relative one under the
    // configuration folder: "chaves/k" becomes "chaves/k" inside that folder.
    return QDir::cleanPath(configuracao.absoluteFilePath(definido));
}

void DefinirArquivoDaChaveDeSegredos(const QString &caminho)
{
    arquivoDosTestes() = caminho;
}

void CriarChaveDeSegredos()
{
    const QString caminho = ArquivoDaChaveDeSegredos();
    exigirForaDoServidor(caminho);
    Chave existente;
    // lerChave raises for a key that is damaged or open to others, so such a file stops the call
    // here and is not overwritten.
    if (lerChave(caminho, existente))
        return; // there already, and fit for use
    escreverChaveNova(caminho);
    // Read back from disk, because the file in place may be another run's key; this also proves
    // that it can be used.
    exigirChave(existente);
}

bool EhSegredoCifrado(const QString &texto)
{
    // Looks at the prefix only, with exact case; whether the rest decodes and verifies is known
    // only after DecifrarSegredo.
    return texto.startsWith(QLatin1String(kPrefixo));
}

QString CifrarSegredo(const QString &texto)
{
    if (texto.isEmpty())
        return {};
    // Must come before exigirChave, which raises when there is no key file.
    CriarChaveDeSegredos();
    Chave chave;
    exigirChave(chave);

    QByteArray claro = texto.toUtf8();
    Limpar limparClaro{claro};
    // GCM keeps the length of the text, so one buffer holds everything: "abc" takes 12 + 3 + 16 =
    // 31 bytes, which are 44 base64 characters, or 49 with the prefix.
    QByteArray saida(kTamanhoDoNonce + claro.size() + kTamanhoDaEtiqueta, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(saida.data());
    auto *cifrado = nonce + kTamanhoDoNonce;
    // A new random nonce for every call: GCM loses its protection when a nonce repeats under one
    // key. It also means that equal texts give different results, so stored secrets cannot be
    // compared.
    if (RAND_bytes(nonce, kTamanhoDoNonce) != 1)
        throw EErro(QStringLiteral("Não foi possível gerar o número único do segredo."));

    const QByteArray aad = prefixo();
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int total = 0;
    // The order matters: cipher, nonce length, then key and nonce, then the prefix as
    // authenticated data (null output), then the text. The tag exists only after the final step.
    // The first step that fails ends the chain.
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kTamanhoDoNonce, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, chave.bytes.data(), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(aad.constData()), int(aad.size())) == 1
        && EVP_EncryptUpdate(ctx.get(), cifrado, &n, reinterpret_cast<const unsigned char *>(claro.constData()), int(claro.size())) == 1
        && (total = n, EVP_EncryptFinal_ex(ctx.get(), cifrado + total, &n) == 1)
        && (total += n, total == claro.size())
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTamanhoDaEtiqueta, cifrado + total) == 1;
    if (!ok)
        throw EErro(QStringLiteral("Não foi possível cifrar o segredo."));
    return QString::fromLatin1(prefixo() + saida.toBase64());
}

QString DecifrarSegredo(const QString &guardado)
{
    if (guardado.isEmpty())
        return {};
    if (!EhSegredoCifrado(guardado))
        throw EErro(QStringLiteral("O texto guardado não é um segredo cifrado; ele não é usado como texto claro."));
    Chave chave;
    exigirChave(chave);

    const auto danificado = [] {
        return EErro(QStringLiteral("O segredo guardado está danificado ou foi cifrado com outra chave."));
    };
    // sizeof counts the closing zero, so one is subtracted and 5 characters are skipped. Decoding
    // stops at an invalid character; by default Qt would pass over it and accept an altered text.
    const auto decodificado = QByteArray::fromBase64Encoding(guardado.mid(int(sizeof kPrefixo) - 1).toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    // At least 12 + 16 = 28 bytes are needed, or the sizes computed below would be negative.
    if (!decodificado || decodificado.decoded.size() < kTamanhoDoNonce + kTamanhoDaEtiqueta)
        throw danificado();
    const QByteArray &dados = decodificado.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(dados.constData());
    const auto *cifrado = nonce + kTamanhoDoNonce;
    const int tamanho = int(dados.size()) - kTamanhoDoNonce - kTamanhoDaEtiqueta;
    // A copy, because the call that sets the tag takes a pointer to non-const data.
    QByteArray etiqueta = dados.right(kTamanhoDaEtiqueta);

    QByteArray claro(tamanho, '\0');
    Limpar limparClaro{claro};
    const QByteArray aad = prefixo();
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int total = 0;
    // The same order as in encryption, with the expected tag set before the final step, which
    // compares it. Until that step succeeds the bytes in `claro` are unverified; on failure they
    // are wiped and never returned.
    const bool ok = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kTamanhoDoNonce, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, chave.bytes.data(), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(aad.constData()), int(aad.size())) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &n, cifrado, tamanho) == 1
        && (total = n, EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTamanhoDaEtiqueta, etiqueta.data()) == 1)
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + total, &n) == 1
        && total + n == tamanho;
    if (!ok)
        throw danificado();
    return QString::fromUtf8(claro);
}
