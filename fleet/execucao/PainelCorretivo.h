#pragma once
// The one service of a corrective order typed on a single page: its group and service, where it
// acts, the subassembly put in place and its realisation. The panel edits the order's item
// buffer, which is never written itself: the editor's save copies it into the order's one
// ITOSINTERNASM row, inside the save's transaction.
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class TDBCheckBox;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBMemo;
class TwwDBComboBox;

// What the order editor asks of the item panel of its layout. The standard layout's port is
// this class itself, which does nothing: there the items are the items page's.
class TPainelDoItemDaOS {
public:
    virtual ~TPainelDoItemDaOS() = default;
    // The header was opened (or emptied for a new order): the buffer and the lists follow it.
    virtual void CarregarItem() {}
    // A new order starts its single item.
    virtual void IniciarItem() {}
    // Before the save's transaction; raises the message of a missing value.
    virtual void VerificarItem() {}
    // Inside the transaction, before the header is posted.
    virtual void PrepararCabecalho(db::Dataset &os, bool nova) { (void)os, (void)nova; }
    // Inside the transaction, after the header is posted: the order's row and its moves.
    virtual void GravarItem(db::Dataset &os) { (void)os; }
};

// The stored colour of a result class, six hexadecimal digits blue-green-red: VERDE 00FF00,
// VERMELHO 0000FF, AZUL FF0000, AMARELO 00FFFF, VERDE-AMARELO 008080, LARANJA 00A5FF, any other
// 000000 (names compared in upper case).
QString ObterCorDoResultado(const QString &nome);
// A comma-separated list of result classes, each entry as "name=colour".
QStringList PreencherResultados(const QString &lista);

// How "Medição:" is painted: red over the upper limit (beyond the tolerance), the window's colour
// on or under it, and left as it is when the range has no upper limit.
enum class TCorDaMedicao { SemCor, Normal, Vermelha };
TCorDaMedicao CorDaMedicao(const std::optional<double> &medicao, const std::optional<double> &limiteSuperior);

// Which place panel a text of the mode box shows; empty for a text it does not know.
struct TPaineisDoModo {
    bool compartimento = false, subconjunto = false, pneu = false;
};
std::optional<TPaineisDoModo> PaineisDoModo(const QString &modo);

// The subassembly panels of a service in a subassembly (kind "T" exchange, "R" removal, "C"
// placement): which show, the new one's caption and whether the realisation sits under it.
struct TPaineisDoSubconjunto {
    bool novo = false, retirado = true;
    QString legendaDoNovo;
    bool realizacaoAbaixoDoNovo = false;
};
TPaineisDoSubconjunto PaineisDoSubconjunto(bool servicoEmSubconjunto, const QString &tipoDeServicoSubconjunto);

// A day-count meter's mark: the whole days since the acquisition.
int MarcacaoEmDias(const QDate &aquisicao, const QDateTime &realizacao);

class TPainelCorretivo : public QFrame, public TPainelDoItemDaOS {
    Q_OBJECT
public:
    // `os` is the editor's header; `subtipoCorretiva` 1 generic, 2 compartment, 3 subassembly.
    TPainelCorretivo(QWidget *dono, db::Dataset *os, db::DataSource *fonteDaOS, int subtipoCorretiva);
    ~TPainelCorretivo() override;

    void CarregarItem() override;
    void IniciarItem() override;
    void VerificarItem() override;
    void PrepararCabecalho(db::Dataset &os, bool nova) override;
    void GravarItem(db::Dataset &os) override;

    void AtualizarPaineisDoServico();
    void AtualizarPaineisDoModo();
    void BuscarFaixaDeMedicao();
    void BuscarUltimoResultado();
    void BuscarVolumeDeTroca();
    void AtualizarCorDaMedicao();
    // The order's "Tipo": "Pré-uso" shows "Item Impeditivo", any other hides and unticks it.
    void edtTipoOSChange();
    // The requesters, the machine operators and the maintenance staff of the order's place.
    void ReabrirCadastros();
    // The places of the branch of the equipment's own place, within the operator's places.
    void ReabrirLocais();
    // The place is among those offered.
    bool LocalOferecido(const QString &local);
    // The closing right of the service shown decides whether the realisation shows.
    void DefinirDireitoDeFechar(std::function<QString(const QString &)> direito) { direito_ = std::move(direito); }
    QString StatusAnterior() const { return statusAnterior_; }
    QString TipoDoServico() const { return tipoDoServico_; }

    db::Dataset qryITOSINTERNASM{QStringLiteral("qryITOSINTERNASM")};
    db::DataSource dtsITOSINTERNASM{&qryITOSINTERNASM};
    db::Dataset qryGrupoServ{QStringLiteral("qryGrupoServ")}, qryTabser{QStringLiteral("qryTabser")}, qryIntMan{QStringLiteral("qryIntMan")},
        qryCompartSM{QStringLiteral("qryCompartSM")}, qrySubconjSM{QStringLiteral("qrySubconjSM")}, qryNovoSubconjSM{QStringLiteral("qryNovoSubconjSM")},
        qryNovoSubconjSMPorServico{QStringLiteral("qryNovoSubconjSMPorServico")}, qryPneu{QStringLiteral("qryPneu")},
        qryCadastroExecutor{QStringLiteral("CadastroExecutor")}, qryCadastro{QStringLiteral("Cadastro")},
        qryCadastroOperador{QStringLiteral("CadastroOperador")}, FaixaMedicao{QStringLiteral("FaixaMedicao")}, qryLocal{QStringLiteral("qryLocal")};

    TDBEdicao *edtGrupoServ = nullptr, *edtCodServico = nullptr, *edtCompartimento = nullptr, *edtSubconjunto = nullptr, *edtNovoSubconjunto = nullptr,
              *edtPneu = nullptr, *edtMarcReal = nullptr, *edtLogin = nullptr, *edtMedicao = nullptr, *edtVolumeTroca = nullptr, *edtObsTroca = nullptr,
              *edtExecutor = nullptr, *edtSolicitante = nullptr, *edtOperador = nullptr, *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxGrupoServ = nullptr, *cbxServico = nullptr, *cbxCompartimento = nullptr, *cbxSubconjunto = nullptr,
                      *cbxNovoSubconjunto = nullptr, *cbxExecutor = nullptr, *cbxPneu = nullptr, *cbxSolicitante = nullptr,
                      *cbxOperador = nullptr, *cbxLocal = nullptr;
    TwwDBComboBox *cbxTipoItemOS = nullptr, *cbxResultado = nullptr;
    QComboBox *edtModo = nullptr;
    TDBMemo *memServico = nullptr, *memServicoExecutado = nullptr, *memObservacoes = nullptr;
    TDBCheckBox *chbItemImpeditivo = nullptr, *cbxStatus = nullptr;
    TDBDataHora *edtDataReal = nullptr;
    QLabel *lblNovoSubconjunto = nullptr, *lblMedicao = nullptr, *lblMedicaoAnterior = nullptr, *lblResultadoAnterior = nullptr,
           *shpResultadoAnterior = nullptr;
    QLabel *lblLimiteInf = nullptr, *lblNormalInf = nullptr, *lblNormalSup = nullptr, *lblLimiteSup = nullptr;
    QWidget *pnlCompartimento = nullptr, *pnlSubconjunto = nullptr, *pnlPneu = nullptr, *pnlNovoSubconjunto = nullptr, *pnlRealizacao = nullptr,
            *pnlDataRealizacao = nullptr;
    QGroupBox *grpResultado = nullptr, *grpTrocaDeOleo = nullptr, *grpFaixa = nullptr, *grpResultadoAnterior = nullptr;

    // The lists that follow the order's equipment.
    void AbrirListas();
    // F2 in the service's boxes: the services of the group typed, one chosen into the item.
    void cbxServicoKeyDown();

private:
    void AbrirBuffer(int numos);
    void ReabrirServicos();
    void ReabrirSubconjuntos();
    void ReabrirNovosSubconjuntos();
    void CampoMudou(db::Field *campo);
    void CodServicoMudou();
    void cbxStatusClick();
    void DataRealMudou();
    void MarcRealMudou();
    void ItemMudou();
    bool LocalizarServico();
    void Editar();
    bool Editando() const;
    QString Texto(const QString &campo) const;
    QString TextoDaOS(const QString &campo) const;
    QString Equipamento() const { return TextoDaOS(QStringLiteral("EQUIPAMENTO")); }
    void SelecionarEquipamento();
    QString Filial();
    QString ModoAtual() const;

    db::Dataset *os_ = nullptr;
    int subtipoCorretiva_ = 1;
    QString tipoDoServico_;
    QString statusAnterior_ = QStringLiteral("P");
    bool trocaDeOleo_ = false;
    bool reagindo_ = false;
    bool porServico_ = false;
    std::optional<double> limiteSuperior_;
    std::function<QString(const QString &)> direito_;
    // the operator's places, read once with the window
    QString condicaoDosLocais_;
    QList<QPair<QString, QVariant>> parametrosDosLocais_;
};
