#pragma once
// The register of cash desks, and the entries typed into them in their three modes.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QVariant>

#include <functional>

class QLabel;
class TDBChave;
class TDBCheckBox;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;

// "Caixa: Edição". The balance and the date of the last closing are where the next closing
// starts from: an operator who is no administrator changes them only with an authoriser, and
// each change is logged in RegMov inside the save.
class TCaixaEdicao : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TCaixaEdicao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtNumero = nullptr;
    TDBEdicao *edtNome = nullptr;
    TDBEdicao *edtResponsavel = nullptr;
    TDBEdicaoPesquisa *cbxResponsavel = nullptr;
    TDBEdicao *edtContaTrf = nullptr;
    TDBEdicaoPesquisa *cbxContaTrf = nullptr;
    TDBEdicao *edtSaldo = nullptr;
    TDBDataHora *edtData = nullptr;

    // Who may change the balance and date: true when allowed, with the authoriser's name (empty
    // for an administrator). Tests and the program replace the prompt.
    using TAutorizacao = std::function<bool(QString &autorizador)>;
    static void DefinirAutorizacao(TAutorizacao a);

protected:
    void AoGravarRegistro() override;
};

// The entries of the desks. Mode '1': the open entries of a desk, which must be named; '2': the
// local entries, transfers without desk; '3': every entry. A closed entry (one a closing billed,
// Pgto set) is never saved again in any mode: what the closing billed stays as it billed it.
class TCaixaDocsEdicao : public TEdicaoBase {
    Q_OBJECT
public:
    TCaixaDocsEdicao(QWidget *dono, QChar modo, std::unique_ptr<TSolicitante> solicitante = {});

    QChar Modo;
    TDBChave *edtNumero = nullptr;
    TDBDataHora *edtData = nullptr;
    TDBEdicao *edtObra = nullptr;
    TDBEdicaoPesquisa *cbxObra = nullptr;
    QWidget *pnlFornecedor = nullptr;
    TDBEdicao *edtFornecedor = nullptr;
    TDBEdicaoPesquisa *cbxFornecedor = nullptr;
    TDBEdicao *edtDocumento = nullptr;
    TDBEdicaoPesquisa *cbxDocumento = nullptr;
    TDBEdicao *edtNumeroDoc = nullptr;
    TDBEdicao *edtSerie = nullptr;
    TDBEdicao *edtValor = nullptr;
    TDBEdicao *edtHistorico = nullptr;
    TDBEdicao *edtCentroCusto = nullptr;
    TDBEdicaoPesquisa *cbxCentroCusto = nullptr;
    TDBEdicao *edtCategoria = nullptr;
    TDBEdicaoPesquisa *cbxCategoria = nullptr;
    TDBCheckBox *chkSuprimento = nullptr;
    TDBCheckBox *chkTransferencia = nullptr;
    QLabel *lblCaixa = nullptr;
    TDBEdicao *edtCaixa = nullptr;
    TDBEdicaoPesquisa *cbxCaixa = nullptr;
    db::Dataset qryCaixas{QStringLiteral("qryCaixas")};
    db::Dataset qryObras{QStringLiteral("qryObras")};

protected:
    void AoGravarRegistro() override;
    void AntesDeExcluirRegistro() override;

private:
    void RecusarFechado();
};

void AbrirCaixaEdicao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirCaixaDocsEdicao(QChar modo, std::unique_ptr<TSolicitante> solicitante = {});

// The desks as every list of them shows one: the responsible person's name and the desk's
// name in parentheses.
QString SqlDaListaDeCaixas();
