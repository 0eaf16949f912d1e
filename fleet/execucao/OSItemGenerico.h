#pragma once
// One service of a service order as the mechanic sees it: planned, in a compartment, a
// subassembly or a tyre, and carried out with its date, reading, measurement or oil result.
// The frame edits its host's current item row; it never writes to the database.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QFrame>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;
class TDBCheckBox;
class TDBDataHora;
class TDBEdicao;
class TDBMemo;
class TwwDBComboBox;

// The colour of a classification name in the stored form (blue, green, red hexadecimal):
// VERDE 00FF00, VERMELHO 0000FF, AZUL FF0000, AMARELO 00FFFF, VERDE-AMARELO 008080, LARANJA
// 00A5FF, any other 000000; names compared in upper case.
QString CorDaClassificacaoEmHexa(const QString &nome);
// The names of a service's classification list ("verde, laranja" or "\"muito alto\", baixo"),
// each as "name=colour".
QStringList PreencherClassificacoes(const QString &resultado);
// The last oil analysis of the vehicle's compartment (or its subassembly's) before `data`, read
// on `r`: its notes on `observacoes`, its result's colour on `cor`, hidden when there is none.
void MostrarUltimoResultadoDeOleo(db::Dataset &r, int veiculo, const QString &compartimento, int subconjunto, const QVariant &data,
                                  QLabel *observacoes, QWidget *cor);

// A measurement shows its decimals only as far as it has them: 1234.5 as "1.234,5", 2 as "2".
void FormatarMedicao(db::Dataset &itens);

class TOSItemGenerico : public QFrame {
    Q_OBJECT
public:
    explicit TOSItemGenerico(QWidget *dono = nullptr);
    ~TOSItemGenerico() override;

    // Set by the host before Associar.
    int tipoDeOS = 1;
    bool novo = false;

    void Associar(db::Dataset *os, db::Dataset *itens, bool registroDeExecucao);

    // "genérica", "em compartimento", "em subconjunto" or "em pneu", from the current item.
    QString DefinirModo();
    void AtualizarControles();
    void MostrarVerificacoes();
    void AjustarRotulosDoMedidor();
    bool RegistroDeExecucao() const { return registroDeExecucao_; }
    bool Pronto() const { return pronto_; }

    db::DataSource dtsItOSInternaSM;
    db::Dataset qryCompartSM{QStringLiteral("qryCompartSM")};
    db::Dataset qrySubconjSM{QStringLiteral("qrySubconjSM")};
    db::Dataset qryTabser{QStringLiteral("qryTabser")};
    db::Dataset qrySeqMan{QStringLiteral("qrySeqMan")};
    db::Dataset qryIntMan{QStringLiteral("qryIntMan")};
    db::Dataset qryGrupoServ{QStringLiteral("qryGrupoServ")};

    QLabel *lblItem = nullptr, *lblTotal = nullptr, *lblTipoItemOS = nullptr;
    TwwDBComboBox *cbxTipoItemOS = nullptr, *cbxTipo = nullptr, *cbxSequencia = nullptr, *edtResultado = nullptr;
    QComboBox *edtModo = nullptr, *edtComponente = nullptr;
    TDBEdicao *edtCompartimento = nullptr, *edtSubconjunto = nullptr, *edtGrupoServ = nullptr, *edtCodServico = nullptr;
    TDBEdicao *edtAcumDisp = nullptr, *edtAcumInt = nullptr, *edtHorimetroReal = nullptr, *edtMarcReal = nullptr;
    TDBEdicao *edtMedicao = nullptr, *edtVolumeTroca = nullptr, *edtObsTroca = nullptr;
    TDBDataHora *edtDataPrev = nullptr, *edtDatareal = nullptr;
    TDBCheckBox *chbStatus = nullptr;
    TDBMemo *edtObservacao = nullptr;
    QLabel *lblPrevisao = nullptr, *lblHorimetro = nullptr, *lblUnidadeSolicitacao = nullptr, *lblMedicaoAnterior = nullptr;
    QLabel *lblLimiteInf = nullptr, *lblNormalInf = nullptr, *lblNormalSup = nullptr, *lblLimiteSup = nullptr;
    QLabel *lblResultadoAnterior = nullptr, *shpResultadoAnterior = nullptr;
    QWidget *pnlCabecalho = nullptr, *pnlPlanejamento = nullptr, *pnlCompartimento = nullptr, *pnlSubconjunto = nullptr,
            *pnlPneu = nullptr, *pnlServico = nullptr;
    QGroupBox *grpRealizacao = nullptr, *grpResultado = nullptr, *grpTrocaDeOleo = nullptr, *grpFaixa = nullptr,
              *grpResultadoAnterior = nullptr, *grpSequencia = nullptr, *grpPrevisao = nullptr;

private:
    void dtsItOSInternaSMDataChange(db::Field *campo);
    void edtModoChange();
    void edtComponenteDropDown();
    void chbStatusClick();
    void edtDatarealChange();
    void edtMedicaoChange();
    void edtResultadoChange();
    void edtObservacaoChange();
    void edtGrupoServChange();
    void MostrarPainelDoModo();
    void MostrarPaineisDoServico();
    void MostrarFaixaDeMedicao();
    void MostrarResultadoAnterior();
    void PreencherTrocaDeOleo();
    void ReabrirServicos();
    void AposInserirItem();
    bool LocalizarServico();
    QString Parametro(const QString &nome);
    QString TextoDoItem(const QString &campo) const;
    void EditarItem();

    db::Dataset *os_ = nullptr;
    db::Dataset *itens_ = nullptr;
    bool registroDeExecucao_ = false;
    bool pronto_ = false;
    bool tinhaPrevisao_ = false;
    bool trocaDeOleo_ = false;
    bool atualizando_ = false;
    db::Event<db::Dataset &>::Handler aposInserirAnterior_;
};
