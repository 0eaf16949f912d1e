#pragma once
// "Geração de documentos fiscais - Romaneio": the romaneios of a shipping period with pending
// items, their pending items below; "Gerar..." asks the documents' data ("Dados do documento
// fiscal a gerar") and bills the current romaneio, one document per pending supplier, under a
// progress window that lists them.
#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "CTE/frete/FiltroDaLista.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCampoDeData;
class TDBEdicaoPesquisa;
class TEdicao;
class TEvolucaoGeracaoCobranca;
class TGradeEdicao;

namespace frete {
// The list's statement: the pending romaneios as a derived table, then the filter's condition
// (empty: none) and the order's column, which must be one of the list's own (else "Embarque").
QString SqlDosRomaneiosPendentes(const QString &condicao, const QString &ordem);
// The order clause of a column the list returns; anything else orders by "Embarque".
QString OrdemDosRomaneios(const QString &coluna, const QStringList &colunasDaLista);
}

class TPedeDadosGeracaoCTRomaneio : public QDialog {
    Q_OBJECT
public:
    explicit TPedeDadosGeracaoCTRomaneio(QWidget *dono);
    ~TPedeDadosGeracaoCTRomaneio() override;

    frete::DadosDaGeracaoDoRomaneio Dados() const;
    bool btnOKClick();
    // The place typed: its cost centre, when it has one.
    void LocalAlterado();

    QGroupBox *grbCT = nullptr, *grbNFS = nullptr, *grbGeral = nullptr;
    TEdicao *edtDocumentoCT = nullptr, *edtCFOP = nullptr, *edtDocumentoNFS = nullptr, *edtServico = nullptr, *edtLocal = nullptr,
            *edtCentroDeCusto = nullptr;
    QLineEdit *edtSerieCT = nullptr, *edtCalculadoAte = nullptr, *edtSerieNFS = nullptr;
    TCampoDeData *edtVencimento = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::vector<std::unique_ptr<db::Dataset>> listas_;
    std::vector<TDBEdicaoPesquisa *> combos_;
};

class TMontarGeracaoCTRomaneio : public TJanela {
    Q_OBJECT
public:
    explicit TMontarGeracaoCTRomaneio(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarGeracaoCTRomaneio() override;

    db::Dataset qryRomaneio{QStringLiteral("qryRomaneio")};
    db::DataSource dtsRomaneio{&qryRomaneio};
    db::Dataset qryRomaneioit{QStringLiteral("qryRomaneioit")};
    db::DataSource dtsRomaneioit{&qryRomaneioit};
    TCampoDeData *edtDe = nullptr, *edtAte = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    TGradeEdicao *grdRomaneio = nullptr, *grdRomaneioit = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnListar = nullptr, *btnAplicar = nullptr;
    TPedeDadosGeracaoCTRomaneio *PedeDados = nullptr;
    // the last run's progress window, which stays up with its list after the desk closes
    QPointer<TEvolucaoGeracaoCobranca> Evolucao;

    void Pesquisar(const QString &coluna);
    void btnListarClick();
    void btnAplicarClick();
    QString Ordem() const { return ordem_; }

private:
    void GerarDocumentos(qint64 romaneio, int fornecedores, const frete::DadosDaGeracaoDoRomaneio &dados);
    void AbrirVazia();
    QString ordem_;
    frete::FiltroDaLista filtroDaLista_;
};

namespace frete {
void AbrirMontarGeracaoCTRomaneio(std::unique_ptr<TSolicitante> solicitante = {});
}
