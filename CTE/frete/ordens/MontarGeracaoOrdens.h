#pragma once
// "Geração de Conhecimento de Transporte - Ordem de carregamento" and its twin "Geração de
// Nota Fiscal de Serviço": the unbilled loading orders of one sender in an issue period; the
// operator marks some and "Gerar" opens the financial-document editor on a new document filled
// from them, whose save links them. The twins' differences are a table.
#include "CTE/frete/FiltroDaLista.h"
#include "CTE/frete/TotaisDasMarcas.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCampoDeData;
class TGradeEdicao;
class TDBEdicaoPesquisa;
class TPedeServico;

namespace frete {
struct TipoDeOrdem;

struct TipoDaGeracao {
    const char *Titulo;
    const TipoDeOrdem &(*Ordens)();
    bool PedeServico;  // the service invoice asks for its service besides the operation
    const char *TituloDaListagem;  // "Listar..."
    const char *Itens;             // the orders' lines
};
const TipoDaGeracao &GeracaoDeConhecimento();
const TipoDaGeracao &GeracaoDeNotaDeServico();

// The list's statement over the orders' table: line 21 (index 20) the filter, 22 the order.
QStringList SqlDasOrdens(const QString &tabela);
// The order line: one of the list's own columns, then the issue date; anything else the date.
QString OrdemDasOrdens(const QString &coluna, const QStringList &colunasDaLista);
}

// "Dados do Conhecimento de Transporte a gerar": the operation, typed or picked from the
// operations' list; "OK" needs it, "Informar depois" leaves it to the editor (Ignore).
class TPedeDadosGeracaoCT : public QDialog {
    Q_OBJECT
public:
    explicit TPedeDadosGeracaoCT(QWidget *dono);
    ~TPedeDadosGeracaoCT() override;
    bool btnOKClick();
    QLineEdit *edtOperacao = nullptr;
    TDBEdicaoPesquisa *cbxOperacao = nullptr;
    QPushButton *btnOK = nullptr, *btnDepois = nullptr, *btnCancelar = nullptr;

private:
    std::unique_ptr<db::Dataset> qryOperacoes_;
};

class TMontarGeracaoOrdens : public TJanela {
    Q_OBJECT
public:
    TMontarGeracaoOrdens(const frete::TipoDaGeracao &tipo, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarGeracaoOrdens() override;

    const frete::TipoDaGeracao &Tipo;
    db::Dataset qryOrdemCarregamento{QStringLiteral("qryOrdemCarregamento")};
    db::DataSource dtsOrdemCarregamento{&qryOrdemCarregamento};
    // the current order's lines
    db::Dataset qryOrdemCarregamentoit{QStringLiteral("qryOrdemCarregamentoit")};
    db::DataSource dtsOrdemCarregamentoit{&qryOrdemCarregamentoit};
    QLineEdit *edtRemetente = nullptr;
    TCampoDeData *edtDe = nullptr, *edtAte = nullptr;
    TGradeEdicao *grdOrdemCarregamento = nullptr, *grdItens = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    frete::TotaisDasMarcas Totais;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnListar = nullptr, *btnAplicar = nullptr;
    TPedeDadosGeracaoCT *PedeDados = nullptr;
    TPedeServico *PedeServico = nullptr;
    double Marcado = 0, NaoMarcado = 0;

    // `coluna`: the order asked for (a title clicked), else the one kept
    void Pesquisar(const QString &coluna);
    void Pesquisar() { Pesquisar(ordem_); }
    void btnAplicarClick();
    std::vector<qint64> OrdensMarcadas();

private:
    void MostrarTotais();
    void AbrirVazia();
    bool lendo_ = false;
    QString ordem_;
    frete::FiltroDaLista filtroDaLista_;
};

namespace frete {
void AbrirMontarGeracaoConhecimentoTransporte(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirMontarGeracaoNotaFiscalServico(std::unique_ptr<TSolicitante> solicitante = {});
}
