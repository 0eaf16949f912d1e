#pragma once
// The handlers of the document editor's header and item fields, attached after every open of
// the master: its fields are made anew at each open, so they cannot be bound once. The wiring
// is a table (field, event, handler, condition); attaching is an assignment, so attaching
// twice leaves one handler, and the editor clears every one of them while the framework writes
// values into the record itself.
#include "platform/db/Dataset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class TEdicaoDocFinanceiro;

namespace sf {

using ManipuladorDeCampo = std::function<void(db::Field &)>;
using ManipuladorDeConjunto = std::function<void(db::Dataset &)>;

// Every handler the wiring names, by the name the editor gives it. An empty one does nothing:
// the routines of other parts of the editor (taxes, instalments, items) fill theirs.
struct ManipuladoresDoCabecalho {
    // Header.
    ManipuladorDeCampo DocfinDATAEMIValidate, DocfinDATAEMIChange, DocfinDATACOMPChange, DocfinCODDOCChange,
        DocfinNUMDOCChange, DocfinLOCALChange, DocfinLOCALValidate, DocfinVALORLCTOChange, DocfinVALPREVChange,
        DocfinVALORChange, DocfinDESCONTOChange, DocfinDATAVENCChange, DocfinOPERACAOChange, DocfinTOTITENSChange,
        DocfinCODCONTAChange, DocfinCST_COFINSChange, DocfinBaseCOFINSChange, DocfinCST_PISChange,
        DocfinBasePISChange, DocfinPISCOFINSCumulativoChange, EmissaoCupomVinculadoChange, CupomVinculadoChange,
        FormaDePagamentoChange, DocfinOdometroValidate, DocfinDESCINCChange, DocfinDESPESASChange,
        DocfinIPIDESPINCChange, BuscarValorDoFrete, CalcValorTotalCTransp, IniciarClienteDoConhecimentoTransp,
        DocrecDESTINOChange, DocfinEstadoLocalDaPrestacaoChange, DocfinNatOpeBHISSDigitalChange,
        DocfinBaseSegSocialChange, DocfinValorSegSocialChange, DocrecRetemISSChange, DocfinTFRetidaChange,
        DocfinBaseSestSenatChange, DocfinCategorizacaoDespesasChange, DocfinVeiculoChange, DocfinBASECALCChange,
        DocfinALIQICMSValidate, DocfinCODFISValidate, DocfinCADASTROChange, DocfinindFinalChange,
        DocfinVALORValidate, DocfinCADASTROValidate, DocrecDocEstornadoValidate, DocfinDATSAIChange,
        DocfinCEPENTValidate, DocfinDATENTChange, DocfinICMChange, FreteUnitarioChange;
    // Item fields.
    ManipuladorDeCampo qryDocfinitVALORChange, qryDocfinitNUMREFChange, qryDocfinitNUMREFValidate,
        qryDocfinitQTDEChange, qryDocfinitCODFISValidate, qryDocpagitCODFISChange, qryDocfinitCODICMSChange,
        qryDocfinitBEMChange, qryDocfinitPEDIDOChange, qryDocfinitBasePISCOFINSChange, qryDocfinitCST_PISChange,
        qryDocfinitCST_COFINSChange, qryDocfinitValorBrutoSVChange, qryDocfinitBaseSegSocialChange,
        qryDocfinitValorSegSocialChange, qryDocfinitcClassTribChange, qryDocpagitPEDIDOValidate, qryDocrecitPEDIDOValidate,
        qryDocpagitValorBrutoSVValidate;
    // Item, origin-document and journal data sets.
    ManipuladorDeConjunto qryDocfinitCalcFields, qryDocfinitBeforeDelete, qryDocfinitBeforeCancel,
        qryDocfinitAfterDelete, qryDocfinitAfterCancel, qryDocoriBeforeDelete, qryDocoriAfterDelete,
        qryLcba2ProBeforeEdit, qryLcba2QuiBeforeEdit;
};

// What the conditions of the wiring read, fixed by the editor's construction.
struct ContextoDosEventos {
    int Tipo = 0;
    bool Receber = false;
    bool UsarServicoEMercadoria = false;
    bool InformarCFOPNaContratacao = false;
    bool RetemSestSenatRPA = false;
    bool ICMSSTDoFrete = false;
    bool ISSRetido = false;
    bool CategorizacaoDespesas = false;
    bool ContabilizaDocumento = false;
    bool Personalizacao17 = false, Personalizacao31 = false, Personalizacao34 = false;
    bool operator==(const ContextoDosEventos &) const = default;
};

enum class EventoDoCampo : std::uint8_t { OnChange, OnValidate };

// The party's column is CLIENTE on the receivable side and FORNECEDOR on the payable side.
inline constexpr const char *CampoDoCadastro = "CLIENTE / FORNECEDOR";
// Every user-defined transport field but the link.
inline constexpr const char *CamposDoConhecimento = "qryDOCRECConTrpX";
// The master's own AfterOpen, saved when the window is shown.
inline constexpr const char *AberturaDoMestre = "AfterOpen";

struct LigacaoDoCabecalho {
    QStringList Campos;
    EventoDoCampo Evento;
    ManipuladorDeCampo ManipuladoresDoCabecalho::*Manipulador; // null for the master's AfterOpen
    const char *Nome;
    bool (*Condicao)(const ContextoDosEventos &);
};
// The master's fields, in the order they are attached.
std::span<const LigacaoDoCabecalho> LigacoesDoCabecalho();

enum class EventoDoConjunto : std::uint8_t { OnCalcFields, BeforeDelete, BeforeCancel, AfterDelete, AfterCancel, BeforeEdit };
struct LigacaoDosItens {
    QStringList Componentes;     // data sets; empty for fields of both item queries
    QStringList Campos;          // fields; empty for an event of the data sets
    QString SoNoConjunto;        // "qryDocrecit" or "qryDocpagit" when only one side's items have it
    EventoDoCampo Evento = EventoDoCampo::OnChange;
    std::vector<EventoDoConjunto> EventosDoConjunto;
    ManipuladorDeCampo ManipuladoresDoCabecalho::*DoCampo = nullptr;
    ManipuladorDeConjunto ManipuladoresDoCabecalho::*DoConjunto = nullptr;
    const char *Nome;
    bool SoComContabilizacao = false;
};
std::span<const LigacaoDosItens> LigacoesDosItens();

ContextoDosEventos ContextoDoEditor(const TEdicaoDocFinanceiro &e);

// After the construction: the handlers of the header's own rules registered, the wiring run
// after each open of the master (and of the item queries, whose fields are new as well), and
// attached now when the master is open.
void InstalarEventosCampos(TEdicaoDocFinanceiro &e);
// Attaches every row whose condition holds, and puts back the master's saved AfterOpen.
void LigarEventosCampos(TEdicaoDocFinanceiro &e);
// Clears every event the wiring attaches, under the same conditions, and the master's AfterOpen.
void DesligarEventosCampos(TEdicaoDocFinanceiro &e);
// The item fields again, after the item query opened alone (its fields are new as well).
void LigarEventosDosItens(TEdicaoDocFinanceiro &e, db::Dataset &itens);

// The field handlers detached for a scope, as a program opening a record of its own needs
// (the defaults of a new record run none), and attached again when it ends, also by an error.
class EventosCamposSuspensos {
public:
    explicit EventosCamposSuspensos(TEdicaoDocFinanceiro &e);
    ~EventosCamposSuspensos();
    EventosCamposSuspensos(const EventosCamposSuspensos &) = delete;
    EventosCamposSuspensos &operator=(const EventosCamposSuspensos &) = delete;

private:
    TEdicaoDocFinanceiro &editor_;
};

// The same for a scope in which the editor writes a few fields of its own (the instalments
// copied): the handlers stay attached and do nothing, then are attached again only where
// detaching and attaching would differ: the master read again, or the kind's conditions changed
// meanwhile. Where they were detached already, they are detached and attached as above.
class EventosCamposInertes {
public:
    explicit EventosCamposInertes(TEdicaoDocFinanceiro &e);
    ~EventosCamposInertes();
    EventosCamposInertes(const EventosCamposInertes &) = delete;
    EventosCamposInertes &operator=(const EventosCamposInertes &) = delete;

private:
    TEdicaoDocFinanceiro &editor_;
    bool inertes_ = false;
    ContextoDosEventos contexto_;
    db::Event<db::Field &>::Handler sentinela_; // a field every kind wires, as it was at the start
};

} // namespace sf
