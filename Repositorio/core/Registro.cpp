/*
 * Reads and writes typed settings under the product's registry key, and points window storages at
 * their place in the registry. Reads and writes go through usarChave, which borrows a key the
 * caller already holds open or opens and closes one for that single operation. Abrir and Fechar
 * bracket a longer session, optionally on a subkey; between them chaveAtual gives the path in use.
 * Failures inside usarChave are displayed rather than passed on.
 */
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Ganchos.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Texto.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Registry.h"
#include "platform/settings/Storage.h"

TRegistro Registro;

TRegistro::TRegistro() = default;
// Defined here because the header only declares settings::Registry, and destroying the unique_ptr
// needs the complete type.
TRegistro::~TRegistro() = default;

QString TRegistro::chaveAtual() const
{
    QString chave = settings::Registry::productKey();
    if (subChaveAberta_)
        chave += u'\\' + subChave_;
    return chave;
}

QString TRegistro::CaminhoAtual() const { return QString(chaveAtual()).replace(u'\\', u'/'); }

// While a key is open, a further call changes neither the open key nor its subkey, so Fechar must
// come first to move to another one. On failure it raises and the object stays closed.
void TRegistro::Abrir(const QString &chave, Raiz raiz)
{
    raiz_ = raiz;
    if (chaveAberta_)
        return;
    subChaveAberta_ = false;
    // Held in a local until every key exists; an exception on the way releases it and leaves
    // registro_ empty.
    auto registro = std::make_unique<settings::Registry>(
        raiz == Raiz::Maquina ? settings::Registry::Hive::LocalMachine : settings::Registry::Hive::CurrentUser);
    if (!registro->keyExists(QStringLiteral("Software")))
        throw EErro(QStringLiteral("Não foi possível abrir a chave SOFTWARE no Registro"));
    if (!registro->createKey(QStringLiteral("Software\\QVR")))
        throw EErro(QStringLiteral("Não foi possível criar a chave QVR no Registro"));
    const QString produto = settings::productName();
    if (!registro->createKey(settings::Registry::productKey()))
        throw EErro(QStringLiteral("Não foi possível criar a chave ") + produto + QStringLiteral(" no Registro"));
    if (!chave.isEmpty()) {
        if (!registro->createKey(settings::Registry::productKey() + u'\\' + chave))
            throw EErro(QStringLiteral("Não foi possível criar a chave ") + chave + QStringLiteral(" no Registro"));
        subChave_ = chave;
        subChaveAberta_ = true;
    }
    registro_ = std::move(registro);
    chaveAberta_ = true;
}

// Without an open key this does nothing, so it may be called twice. Pending values are
// synchronised before the registry object is released, and the subkey is forgotten so that later
// single operations work on the product key again.
void TRegistro::Fechar()
{
    if (!chaveAberta_)
        return;
    registro_->sync();
    registro_.reset();
    chaveAberta_ = false;
    subChaveAberta_ = false;
    subChave_.clear();
}

// Runs `operacao` with an open registry and the current path. `abriu` is set only after Abrir
// succeeded, so a key held by the caller stays open and a failed opening is not closed. `metodo`
// is the name shown with the error.
template <class F> void TRegistro::usarChave(const char *metodo, F &&operacao)
{
    bool abriu = false;
    try {
        if (!chaveAberta_) {
            Abrir();
            abriu = true;
        }
        operacao(*registro_, chaveAtual());
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(nullptr, e, QString::fromLatin1(metodo));
    }
    // Placed after the catch, so a key opened here is closed even when the operation failed.
    if (abriu)
        Fechar();
}

bool TRegistro::LerBooleano(const QString &nome)
{
    // The default stands when the value does not exist or the operation fails; a missing value
    // shows no error.
    bool valor = false;
    usarChave("TRegistro::LerBooleano", [&](settings::Registry &r, const QString &chave) {
        if (r.valueExists(chave, nome))
            valor = r.value(chave, nome).toBool();
    });
    return valor;
}

QString TRegistro::LerTexto(const QString &nome)
{
    QString valor;
    usarChave("TRegistro::LerTexto", [&](settings::Registry &r, const QString &chave) {
        if (r.valueExists(chave, nome))
            valor = r.value(chave, nome).toString();
    });
    return valor;
}

int TRegistro::LerInteiro(const QString &nome)
{
    int valor = 0;
    usarChave("TRegistro::LerInteiro", [&](settings::Registry &r, const QString &chave) {
        if (r.valueExists(chave, nome))
            valor = r.value(chave, nome).toInt();
    });
    return valor;
}

namespace {
// Synchronising with each value makes a refused write surface in the call that made it, even while
// a caller holds the key open. The exception is caught by usarChave.
void gravar(settings::Registry &r, const QString &chave, const QString &nome, const QVariant &valor)
{
    if (!r.setValue(chave, nome, valor) || !r.sync())
        throw EErro(QStringLiteral("Não foi possível gravar o valor ") + nome + QStringLiteral(" no Registro"));
}
}

void TRegistro::GravarBooleano(const QString &nome, bool valor)
{
    usarChave("TRegistro::GravarBooleano", [&](settings::Registry &r, const QString &chave) { gravar(r, chave, nome, valor); });
}

void TRegistro::GravarTexto(const QString &nome, const QString &valor)
{
    usarChave("TRegistro::GravarTexto", [&](settings::Registry &r, const QString &chave) { gravar(r, chave, nome, valor); });
}

void TRegistro::GravarInteiro(const QString &nome, int valor)
{
    usarChave("TRegistro::GravarInteiro", [&](settings::Registry &r, const QString &chave) { gravar(r, chave, nome, valor); });
}

QString ObterRaizRegistro()
{
    QString raiz = QStringLiteral("Software\\QVR");
    auto nivel = [&](const QString &nome) {
        // Empty levels leave no gap: product "P", no system and database "D" give
        // "Software\QVR\P\D".
        if (!nome.isEmpty())
            raiz += u'\\' + nome;
    };
    nivel(settings::productName());
    // The hooks are optional; one that is not set counts as an empty level.
    nivel(Ganchos().obterSistemaSelecionado ? Ganchos().obterSistemaSelecionado() : QString());
    nivel(Ganchos().obterNomeBancoEmpresa ? Ganchos().obterNomeBancoEmpresa() : QString());
    return raiz;
}

void ConfigurarMemoriaRegistro(settings::FormStorage &memoria, std::shared_ptr<settings::RegistryStorage> armazenamento)
{
    if (!armazenamento)
        armazenamento = std::make_shared<settings::RegistryStorage>();
    // The root is worked out again on every call and also set on a storage that was passed in, so
    // windows sharing that storage follow the system and database selected at the latest call.
    armazenamento->setRoot(ObterRaizRegistro());
    memoria.setStorage(armazenamento);
    QString caminho = memoria.path();
    // The trailing backslashes come off first so that the instance number is at the end of the
    // text when the suffix is removed; a single one is put back afterwards.
    while (caminho.endsWith(u'\\'))
        caminho.chop(1);
    memoria.setPath(RemoverSufixoNumerico(caminho) + u'\\');
}
