#pragma once
#include <functional>
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "banking/movimento/ParametrosPeloAdministrador.h"

class TDBEdicao;

// The collection portfolios of the accounts (CartCob): the portfolio's codes and its own copies of
// the account's collection settings, each taking the account's place in its files when set.
class TEdicaoCarteiraDeCobranca : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCarteiraDeCobranca(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtIdCartCob = nullptr;
    TDBEdicao *edtExpressaoCobranca = nullptr;

    // The names a portfolio's file-name expression may use: the account's collection ones.
    static const QStringList &Variaveis();
    // The account's standard collection expression, offered here as well.
    void BuscarExpressaoPadrao();
    // The remittance model in the designer, the return format and the error table in the text editor.
    void EditarModelo();
    void EditarTexto(const QString &coluna, const QString &titulo);
    // The exchange folder picked by a dialog beside its box ("..."), as in the account editor;
    // the dialog is a hook the tests replace, empty meaning cancelled.
    std::function<QString(QWidget *pai, const QString &titulo, const QString &inicial)> DialogoDePasta;
    void EscolherPasta();

    // The bank files and folders go through the administrator's connection, after the
    // operator's right to them; the rest of the record is the operator's own save.
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;
    TParametrosPeloAdministrador Parametros{QStringLiteral("CartCob"), QStringLiteral("idCartCob"), QStringLiteral("immCarteriasCobranca"),
                                            QString::fromUtf8(R"("Movimento" > "Carteiras..." da Cobrança Bancária)")};

protected:
    void LocalizarRegistro() override;
};

void AbrirEdicaoCarteiraDeCobranca(std::unique_ptr<TSolicitante> solicitante = {});
