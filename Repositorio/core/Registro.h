#pragma once
#include <QString>
#include <memory>

namespace settings {
class Registry;
class RegistryStorage;
class FormStorage;
}

// Typed values under the current user's key of the product, "Software\QVR\<product>".
// Read and written one value at a time unless a caller holds the key open with Abrir.
class TRegistro {
public:
    enum class Raiz { UsuarioAtual, Maquina };

    TRegistro();
    ~TRegistro();
    TRegistro(const TRegistro &) = delete;
    TRegistro &operator=(const TRegistro &) = delete;

    // Opens the product key (and `chave` below it), creating what is missing.
    void Abrir(const QString &chave = {}, Raiz raiz = Raiz::UsuarioAtual);
    void Fechar();
    bool ChaveAberta() const { return chaveAberta_; }
    bool SubChaveAberta() const { return subChaveAberta_; }

    // A failure is shown through the exception display and never stops the caller: a read
    // then gives false, "" or 0 and a write is lost.
    bool LerBooleano(const QString &nome);
    void GravarBooleano(const QString &nome, bool valor);
    QString LerTexto(const QString &nome);
    void GravarTexto(const QString &nome, const QString &valor);
    int LerInteiro(const QString &nome);
    void GravarInteiro(const QString &nome, int valor);

    // The key path that reads and writes use now, e.g. "Software/QVR/Tessela/Sub".
    QString CaminhoAtual() const;

private:
    template <class F> void usarChave(const char *metodo, F &&operacao);
    QString chaveAtual() const;

    bool chaveAberta_ = false;
    bool subChaveAberta_ = false;
    QString subChave_;
    Raiz raiz_ = Raiz::UsuarioAtual;
    std::unique_ptr<settings::Registry> registro_;
};

extern TRegistro Registro;

// "Software\QVR\<product>\<system>\<company database>": the root of the stored placements and
// per-window options; the system and database levels only when they are not empty.
QString ObterRaizRegistro();

// Puts a window's form storage on the registry under ObterRaizRegistro(), with the path of
// the window's name without its instance suffix, so all instances share their settings.
// Without `armazenamento` a new registry storage is made for it.
void ConfigurarMemoriaRegistro(settings::FormStorage &memoria,
                               std::shared_ptr<settings::RegistryStorage> armazenamento = nullptr);
