#pragma once
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/script/EdicaoDoScript.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QMap>
#include <QPointer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTabWidget;
namespace ui {
class DatasetGrid;
}
namespace db {
class WriteJournal;
}
class QVBoxLayout;
class TEdicaoBase;

// The record locator's lookup: shows `lista` as the modal record picker with the storage
// path `caminho`; true with `lista` on the chosen row when the operator confirmed. Without
// one set, the lookup window's LocalizarRegistro runs.
using TLocalizaTabela = std::function<bool(TEdicaoBase &editor, db::Dataset &lista, const QString &caminho)>;
TLocalizaTabela DefinirLocalizaTabela(TLocalizaTabela localizar);

// The base of the record editors: one master record (TabelaEdicao) with the rows of its
// detail datasets, saved and deleted in one transaction over both databases.
class TEdicaoBase : public TJanela, public TEdicaoDoScript {
    Q_OBJECT
public:
    explicit TEdicaoBase(QWidget *dono = nullptr, bool iniciar = true, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoBase() override;

    // Panels on the window layer: the bottom bar, its buttons on the right, and the client
    // area above it.
    QWidget *pnlInferior = nullptr;
    QWidget *pnlBotoes = nullptr;
    QWidget *pnlCliente = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnExcluir = nullptr;

    // The master runs with an optimistic lock: posting writes it. Each editor gives it its
    // statement ("select * from X" / "where Y=:CHAVE") and its connection.
    db::Dataset TabelaEdicao{QStringLiteral("TabelaEdicao")};
    db::DataSource dtsTabelaEdicao{&TabelaEdicao};
    db::Dataset qryBuscaIdentity{QStringLiteral("qryBuscaIdentity")};
    // The window's numbering procedure ("PrxNumVeiculo;1") with its output "NUMERO".
    db::Dataset stpBuscaNumeracao{QStringLiteral("stpBuscaNumeracao")};

    std::unique_ptr<db::Dataset> DataSetLocalizacao;
    bool LocalizacaoDesatualizada = false;
    int ContadorEsc = 0;
    std::optional<QMap<QString, QString>> ValoresPadrao;
    db::Field *CampoNumerado = nullptr;
    QPointer<TDBChave> ControleChave;
    // Every dataset of the window linked to a master with a batch lock, whatever its mark:
    // an editor may change a mark after initialisation, and the save reads it then.
    std::vector<db::Dataset *> Detalhes;
    std::vector<db::DataSource *> FontesDosDetalhes;
    bool PermitirBusca = false;
    bool TratarEsc = true;
    bool Inicializado = false;
    db::Dataset *TabelaADO = nullptr;
    QTabWidget *ControleDePaginas = nullptr;
    db::Field *CampoChave = nullptr;
    bool EmTransacaoExterna = false;
    bool Interativo = false;
    // A program that saves records one after another unseen, each dropped at once for the next
    // (a generation), turns this off: the saved record is not read back by its key (its number
    // is still handed back) and its details keep the rows as written.
    bool ReleituraAposGravar = true;
    // Such a program may also hold the window's controls while it fills and saves its records:
    // they show nothing of them until resumed (the rules and details still follow every change).
    void SuspenderControles();
    void RetomarControles();

    // The window's datasets and data sources, in creation order (the VCL's components).
    // The base registers its own; editors register theirs in their constructors.
    void AdicionarComponente(db::Dataset &dataset);
    void AdicionarComponente(db::DataSource &fonte);
    const std::vector<db::Dataset *> &DataSetsDaJanela() const { return dataSets_; }
    // Where editors put their controls: the layout of pnlCliente, above the bottom panel.
    QVBoxLayout *AreaCliente() const { return area_; }

    bool NaoInicializado() const { return !Inicializado; }

    // -- what the routines call --
    bool ConstrutorComErroDoScript() const override { return NaoInicializado(); }
    void FormShowDoScript() override { FormShow(); }
    void UsarTransacaoDoScript(bool usar) override { EmTransacaoExterna = !usar; }
    void ModoInterativoDoScript(bool interativo) override { Interativo = interativo; }
    void AbrirNovoRegistroDoScript() override { AbrirNovoregistro(); }
    void GuardarValorPadrao(const db::Field &campo);
    db::DataSource *ObterDataSourceDoDetalhe(const db::Dataset &dataset) const;
    // A registered detail takes part in the save while it is open with mark (Tag) 0 (applied
    // after the master, with its key) or 1 (applied before it); any other mark leaves it out.
    static bool DetalheGravado(const db::Dataset &detalhe);
    db::DataSource *ObterDataSourceDoDataSet(const db::Dataset &dataset) const;
    static db::Field *ObterCampoDoParametro(db::Dataset &dataset, const QString &parametro);

    // The key control's text, and the key control's own record lookup.
    QString TextoDaChave() const;
    void DefinirTextoDaChave(const QString &texto);
    void BuscarRegistroDaChave();

    virtual void Inicializar();
    virtual void DesabilitarControles();
    virtual void HabilitarControles();
    virtual void LocalizarCampoDeNumeracao();
    virtual bool RegistroModificado();
    virtual bool PodeGravar() { return true; }
    virtual bool BuscarRegistro();
    virtual void LocalizarRegistro();
    // The name the lookup window keeps its layout under, given the table's name.
    virtual QString CaminhoDaLocalizacao(const QString &tabela) const { return QStringLiteral("LocalizarRegistro de ") + tabela; }
    virtual void AntesDeGravarRegistro() {}
    virtual void AoGravarRegistro() {}
    virtual void AntesDeAtualizarDetalhe(db::Dataset &) {}
    virtual void AposGravarRegistro() {}
    virtual void AposAtualizarDetalhe(db::Dataset &) {}
    virtual void AntesDeExcluirRegistro() {}
    virtual void AntesDeExcluirDetalhe(db::Dataset &) {}
    virtual void AposExcluirRegistro() {}
    virtual void AposExcluirDetalhe(db::Dataset &) {}
    virtual void AposFalhaAoGravar() {}
    // What the record is called in the message of a save refused because another workstation
    // changed it ("registro", "documento").
    virtual QString NomeDoRegistro() const { return QStringLiteral("registro"); }
    QString MensagemDeConflito(bool exclusao) const;
    virtual void AposIncluir() {}
    virtual void AposAlterar() {}
    virtual void AposExcluir() {}
    virtual void DataSetsCancel();
    virtual void ColetarDetalhes();
    virtual void DesligarDetalhes();
    virtual void ReligarDetalhes();
    virtual void ReabilitarAgregados(bool) {}
    virtual void DesabilitarAgregados() {}
    virtual void LocalizarCampoChave();
    virtual void ObterProximoNumero();
    void NumerarPelaTabela();
    // mensagem: empty after a save (or a silent abort before the transaction), "abort"
    // after a silent abort inside it, the error's text otherwise. chave: in, the number the
    // key control shows after a new record (1 or more); out, the new record's number.
    virtual void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar);
    // Whether the last GravarRegistro committed.
    bool Gravou() const { return gravou_; }
    virtual void AbrirNovoregistro();
    virtual void RegistrarDetalhe(db::DataSource &fonte);
    virtual void ConectarControle(QWidget *controle);

    void AtualizarControles() override;

    // The user program's events of the editors; without a script host only the refresh runs.
    void RegistrarEventosDeScript() override;
    void ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos, bool atualizar) override;
    void DispararEvento(const QString &evento, bool atualizar) override;
    // "AoMostrarRegistro" with the master, then the refresh.
    void ExecutarAoMostrarRegistro();
    // The arguments of "AposAlterarCampo": the field and "<table of its dataset>.<field>".
    static QVariantList ArgumentosDoCampo(db::Field &campo);

    void btnOKClick();
    void btnCancelarClick();
    void btnAplicarClick();
    void btnLocalizarClick();
    void btnIncluirClick();
    // Without a sender (editors deleting on their own) no new record is opened afterwards.
    void btnExcluirClick(QObject *sender);
    // tecla: 13 Enter, 10 Ctrl+Enter, 27 Esc, 5 Ctrl+E; cleared when consumed.
    void FormKeyPress(int &tecla);
    void DoOnDataChange(db::DataSource &fonte, db::Field *campo);
    void dtsTabelaEdicaoStateChange(db::DataSource &fonte);
    void TabelaEdicaoBeforeCancel(db::Dataset &dataset);
    void DoBeforeOpen(db::Dataset &dataset);
    void DoAfterOpen(db::Dataset &dataset);
    void ControleAlterado();
    void DetalheAlterado(db::Dataset &detalhe);

    // With a customisation: an insert of the dataset nothing was typed in is cancelled (an
    // empty new line of an item grid); true when it was. Without one nothing changes.
    bool CancelarInclusaoVazia(db::Dataset &dataset);
    // An item grid of the window: one over a detail dataset, or any editing grid.
    bool EhGradeDeItens(const ui::DatasetGrid &grade) const;
    // The customisation's entity takes its current values as the base (after a load or a save).
    void AtualizarValoresBaseDaEntidade();

protected:
    void FormCloseQuery(bool &podeFechar) override;
    void FormShow() override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ConstruirComponentes();
    void LigarDetalhe(db::Dataset &detalhe);
    void DoAfterOpenDoDetalhe(db::Dataset &detalhe);
    // What a save puts back after a failure: the record, and every registered detail as it was
    // (rows, position and state; one that was closed is closed again).
    struct CopiaDoDetalhe {
        std::shared_ptr<db::Dataset::Snapshot> linhas; // null while the detail was closed
    };
    void RestaurarAposFalha(bool novo, const std::shared_ptr<db::Dataset::Snapshot> &mestre,
                            const std::vector<CopiaDoDetalhe> &detalhes);
    // The detail's links from its master's row: the master record (with the number just drawn)
    // or, for a detail of another detail, the row of that detail its rows belong to.
    void PreencherLigacoesTag0(size_t indice, int numero);
    // The registered detail that is the master of detail i; null when its master is the record.
    db::Dataset *DetalheMestre(size_t indice) const;
    // The details' indices with every master detail before the details that hang on it.
    std::vector<size_t> DetalhesPaisAntesDosFilhos() const;
    void CopiarChavesTag1(db::Dataset &detalhe, db::DataSource *fonte);
    void ExcluirLinhasDoDetalhe(db::Dataset &detalhe);
    void MoverFoco(bool avancar);
    void CancelarPorEsc();
    QWidget *PrimeiroControle() const;
    void CarregarRegistroEscolhido(db::Dataset &escolhido);
    void AoMudarFoco(QWidget *antes, QWidget *depois);
    // Before a save: the empty new lines of the item grids go.
    void CancelarLinhasVaziasDosItens();
    // After a save: the record read again by its key, the details linked to it again. A
    // detail of a new record whose rows this save all wrote keeps them, read again in place
    // only when a trigger or another writer of the save may have changed its table; any
    // other detail is read again.
    void RelerAposGravar(bool novo, int numero, const int *chave, const db::WriteJournal &diario,
                         const std::vector<bool> &soNovas);
    // After a save not read back: the details linked to the record again, keeping their rows.
    void ReligarSemReler();
    std::vector<db::DataSource *> FontesDaJanela() const;

    std::vector<db::Dataset *> dataSets_;
    std::vector<db::DataSource *> fontes_;
    std::vector<db::Dataset *> desligados_;   // details DesligarDetalhes took off their master
    // For each detail taken off a master that is itself a detail: the master's row its rows
    // belong to (0 when the master had no posted row then: its current row at the save).
    std::vector<std::pair<db::Dataset *, db::Bookmark>> linhasDosMestres_;
    QVBoxLayout *area_ = nullptr;
    db::Event<db::Dataset &>::Handler detalheAlterado_;
    db::Event<db::Dataset &>::Handler antesDeCancelar_;
    bool chaveVigiada_ = false;
    bool cancelando_ = false;
    bool antesDeCancelarAtivo_ = false;
    bool gravou_ = false;   // the last GravarRegistro committed
    bool recarregandoAposGravar_ = false;   // the save's own reload: the save takes the base values
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
    QMetaObject::Connection focoMudou_;
};

// The script events of the record editors.
inline const QString EventoAoMostrarRegistro = QStringLiteral("AoMostrarRegistro");
inline const QString EventoAposAlterarCampo = QStringLiteral("AposAlterarCampo");
inline const QString EventoAoAplicar = QStringLiteral("AoAplicar");
inline const QString EventoAoExcluir = QStringLiteral("AoExcluir");
