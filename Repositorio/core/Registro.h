#pragma once
#include <QString>

// Typed values under the current user's key of the product, "Software\QVR\<product>".
// Read and written one value at a time unless a caller holds the key open with Abrir.
class TRegistro {
public:
    enum class Raiz { UsuarioAtual, Maquina };

    // Opens the product key (and `chave` below it), creating what is missing.
    void Abrir(const QString &chave = {}, Raiz raiz = Raiz::UsuarioAtual);
    void Fechar();
    bool ChaveAberta() const { return chaveAberta_; }
    bool SubChaveAberta() const { return subChaveAberta_; }

    bool LerBooleano(const QString &nome);
    void GravarBooleano(const QString &nome, bool valor);
    QString LerTexto(const QString &nome);
    void GravarTexto(const QString &nome, const QString &valor);
    int LerInteiro(const QString &nome);
    void GravarInteiro(const QString &nome, int valor);

    // The key path that reads and writes use now, e.g. "Software/QVR/Tessela/Sub".
    QString CaminhoAtual() const;

private:
    bool chaveAberta_ = false;
    bool subChaveAberta_ = false;
    QString subChave_;
    Raiz raiz_ = Raiz::UsuarioAtual;
};

extern TRegistro Registro;
