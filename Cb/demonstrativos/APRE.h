#pragma once
// "APRE - Apuração do resultado econômico": the economic result of a period by the lines of an
// APRE model, from the cost-centre distribution of the payable and receivable documents, shown
// per model line or per document line and written to a workbook.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGradeEdicao;
namespace db {
class Connection;
}

namespace demonstrativo {

// The document kinds left out of the result whole: of payables, the thirteen listed less "Nota de
// serviço" (which counts by its gross value) plus the retentions "RetençãoCOFINS" and
// "SESTSENAT"; of receivables, the seven listed less "Nota de serviço" and "Devolução" (counted).
const QStringList &TiposDoAPREAPagar();    // the thirteen as listed, "Nota de serviço" last
const QStringList &TiposDoAPREAReceber();  // the seven as listed
const QStringList &TiposForaDoAPREAPagar();
const QStringList &TiposForaDoAPREAReceber();

// The six blocks of the result. The first lists every model line at 0, so that a line without
// documents shows; the others take documents: the side, the kind (none: every kind of the side
// not left out nor another block's), whether a line counts by its share of the document's gross
// value, and its sign.
struct TBlocoDoAPRE {
    int Numero;
    bool APagar;
    const char *Tipo;
    bool Bruto;
    int Sinal;
    bool LinhasDoModelo = false;
};
const std::vector<TBlocoDoAPRE> &BlocosDoAPRE();
// The block of a document of that side and kind; 0 when the result leaves it out.
int BlocoDoDocumento(bool aPagar, const QString &tipo);

// A model line's categories: codes separated by ";", "," or blanks, each an exact code or an
// inclusive range "de:até" compared as text. 1.01 never takes 1.010.
bool CategoriaDaLinha(const QString &categorias, const QString &codigo);

struct TOpcoesDoAPRE {
    int Modelo = 0;
    bool Competencia = true;  // by DATACOMP; else by DATAEMI
    QDate Inicio, Fim;        // whole days
    QString FiltroCC;         // the search syntax over the cost-centre code
};

struct TDetalheDoAPRE {
    int Ordem = 0;
    QString Descricao, Subconta, Categoria, DescricaoCategoria, CentroDeCusto, DescricaoCentroDeCusto;
    qint64 Interno = 0;
    QString Tipo, Documento;
    QVariant Numero;
    QString Serie;
    QVariant Cadastro;
    QString Nome, Historico;
    double Valor = 0;
};
struct TTotalDoAPRE {
    int Ordem = 0;
    QString Descricao;
    double Valor = 0;
};
struct TAPRECalculado {
    std::vector<TTotalDoAPRE> Totais;     // every line of the model, in order, 0 without documents
    std::vector<TDetalheDoAPRE> Detalhes; // by order, category, cost centre and document
};

// Refuses "É preciso selecionar um modelo de APRE." and "É preciso selecionar um período.".
// Payables lower the result (a service invoice by its gross value, less its included discount,
// shared by the line's part of the net value), receivables raise it (a service invoice by its
// gross value, a return by its value). A document line counts in every model line whose
// categories take its category and whose subgroup (the positions PosIni to PosFim of the
// cost-centre code) it has; a model line's total is the sum of its document lines.
TAPRECalculado CalcularAPRE(db::Connection &conexao, const TOpcoesDoAPRE &opcoes);

// The grids' columns: the totals' two, the details' fifteen (field and caption).
struct TColunaDoAPRE {
    const char *campo, *titulo;
};
const std::vector<TColunaDoAPRE> &ColunasDosTotaisDoAPRE();
const std::vector<TColunaDoAPRE> &ColunasDosDetalhesDoAPRE();

// The rows under their titles in one sheet, the values "#,##0.00", columns fitted to their
// contents; the workbook's date fixed by `criado` so the same rows give the same bytes.
void GravarPlanilhaDoAPRE(const QStringList &titulos, const std::vector<QVariantList> &linhas, const QString &arquivo,
                          const QDateTime &criado);

}

class TAPRE : public TJanela {
    Q_OBJECT
public:
    explicit TAPRE(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TAPRE() override;

    QLineEdit *edtModelo, *edtCentroDeCusto, *edtFileName;
    QComboBox *cbxModelo;
    QRadioButton *rdbCompetencia, *rdbEmissao;
    QDateEdit *edtDataIni, *edtDataFim;
    QCheckBox *cbxDetalhe;
    QPushButton *btnPesquisar, *btnArquivo, *btnExportar, *btnCancelar;
    TGradeEdicao *grdTotais, *grdDetalhes;
    db::Dataset qryTotais{QStringLiteral("qryTotais")}, qryDetalhes{QStringLiteral("qryDetalhes")};

    demonstrativo::TOpcoesDoAPRE Opcoes() const;
    void btnPesquisarClick();
    void btnExportarClick();
    // F2 in the cost-centre filter: the cost centres listed, the one chosen replaces the text.
    void LocalizarCentroDeCusto();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::DataSource dtsTotais_{&qryTotais}, dtsDetalhes_{&qryDetalhes};
    db::Dataset qryModelos_{QStringLiteral("qryModelo")};
};

void AbrirAPRE(std::unique_ptr<TSolicitante> solicitante = {});
