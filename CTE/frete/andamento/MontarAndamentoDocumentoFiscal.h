#pragma once
// "Documentos fiscais: Andamento": the transport documents and service invoices of an issue
// period, pending ('P') or released ('L'); the operator ticks or unticks them and "Atualizar"
// writes the changed states in one transaction. A row another workstation changed since it was
// listed is left as that workstation left it, and named.
#include "CTE/frete/TotaisDasMarcas.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <map>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TCampoDeData;
class TGradeEdicao;

namespace frete {

// The list's statement: line 15 (0-based) the conditions, line 16 the order.
QStringList SqlDoAndamento();
// Line 15 from the filter's condition, the kind (0 transport documents, 1 service invoices,
// 2 both) and the state (0 pending, 1 released, 2 all).
QString CondicaoDoAndamento(const QString &filtro, int tipo, int situacao);

struct MudancaDeAndamento {
    qint64 Numint = 0;
    QString Listado, Marcado;  // the state as listed and as ticked
};
// Pending ('P') or released ('L'): the only states the window changes.
bool EstadoDeAndamento(const QString &estado);
// Writes each changed state while the row still holds the listed one; the rows another
// workstation changed meanwhile are returned, the others written, in one transaction. A row
// listed with any other state (null included) is left as it is, ticked or not.
std::vector<qint64> GravarAndamento(db::Connection &empresa, const std::vector<MudancaDeAndamento> &mudancas);
}

class TMontarAndamentoDocumentoFiscal : public TJanela {
    Q_OBJECT
public:
    explicit TMontarAndamentoDocumentoFiscal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarAndamentoDocumentoFiscal() override;

    db::Dataset qryDocumento{QStringLiteral("qryDocumento")};
    db::DataSource dtsDocumento{&qryDocumento};
    TCampoDeData *edtDe = nullptr, *edtAte = nullptr;
    QRadioButton *rdbTipo[3] = {}, *rdbSituacao[3] = {};
    QPlainTextEdit *memFiltro = nullptr;
    TGradeEdicao *grdDocumento = nullptr;
    QLabel *lblMarcarTodos = nullptr;
    frete::TotaisDasMarcas Totais;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnAplicar = nullptr, *btnListar = nullptr;
    double TotalLiberado = 0, TotalPendente = 0;

    void Pesquisar(const QString &ordem);
    void MarcarTodos();
    void btnAplicarClick();

private:
    void MostrarTotais();
    void AbrirVazia();
    int Escolha(QRadioButton *const (&opcoes)[3]) const;
    QString ordem_;
    bool lendo_ = false;
    // each listed row's state as read, by NUMINT
    std::map<qint64, QString> listados_;
};

namespace frete {
void AbrirMontarAndamentoDocumentoFiscal(std::unique_ptr<TSolicitante> solicitante = {});
}
