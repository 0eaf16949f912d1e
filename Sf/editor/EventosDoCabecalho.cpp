/*
 * Wires the editor's handlers to field and data set events from two tables, and can detach or mute
 * them as a group. InstalarEventosCampos runs first: it registers the handlers and hooks the
 * openings, so that fields are wired when their data set opens. Ligar then walks both tables in
 * either direction, choosing header rows by a ContextoDosEventos. An EstadoDosEventos object, a
 * child of the editor, keeps what the wiring must remember between calls. EventosCamposSuspensos
 * detaches for the length of a scope, while EventosCamposInertes prefers to leave the handlers in
 * place and silence them.
 */
#include "Sf/editor/EventosDoCabecalho.h"

#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <map>
#include <utility>
#include "Sf/editor/LeituraDoDocumento_p.h"

namespace sf {

namespace {

using M = ManipuladoresDoCabecalho;
using C = ContextoDosEventos;
using E = EventoDoCampo;

using sf::leitura::Em;
// Kinds 42 and 47 are in this list and in Servicos too, so they receive the rows of both groups.
bool Mercadorias(int t) { return Em(t, {7, 8, 9, 14, 15, 19, 20, 28, 29, 30, 33, 37, 42, 43, 47}); }
bool Servicos(int t) { return Em(t, {1, 2, 4, 5, 42, 47}); }

// Lets every row carry a callable condition, so Ligar can call Condicao without testing it for
// null.
bool Sempre(const C &) { return true; }

// Row order matters: set replaces the handler of a field's event, so when two matching rows name
// the same field and event, the later one stays. For kind 21 with ISSRetido on, DESPESAS first
// gets CalcValorTotalCTransp and then DocfinDESPESASChange, which remains. A new row that overlaps
// another must be placed with this in mind. The row with a null handler stands for the master's
// AfterOpen and is treated apart in Ligar.
const LigacaoDoCabecalho kCabecalho[] = {
    {{"DATAEMI"}, E::OnValidate, &M::DocfinDATAEMIValidate, "DocfinDATAEMIValidate", Sempre},
    {{"DATAEMI"}, E::OnChange, &M::DocfinDATAEMIChange, "DocfinDATAEMIChange", Sempre},
    {{"DATACOMP"}, E::OnChange, &M::DocfinDATACOMPChange, "DocfinDATACOMPChange", Sempre},
    {{"CODDOC"}, E::OnChange, &M::DocfinCODDOCChange, "DocfinCODDOCChange", Sempre},
    {{"NUMDOC", "SERDOC"}, E::OnChange, &M::DocfinNUMDOCChange, "DocfinNUMDOCChange", Sempre},
    {{"LOCAL"}, E::OnChange, &M::DocfinLOCALChange, "DocfinLOCALChange", Sempre},
    {{"LOCAL"}, E::OnValidate, &M::DocfinLOCALValidate, "DocfinLOCALValidate", Sempre},
    {{"VALORLCTO"}, E::OnChange, &M::DocfinVALORLCTOChange, "DocfinVALORLCTOChange", Sempre},
    {{"VALPREV"}, E::OnChange, &M::DocfinVALPREVChange, "DocfinVALPREVChange", Sempre},
    {{"VALOR"}, E::OnChange, &M::DocfinVALORChange, "DocfinVALORChange", Sempre},
    {{"DESCONTO", "ACRESCIMO", "OUTROS"}, E::OnChange, &M::DocfinDESCONTOChange, "DocfinDESCONTOChange", Sempre},
    {{"SITPGTO"}, E::OnChange, &M::DocfinVALORChange, "DocfinVALORChange", Sempre},
    {{"DATAVENC"}, E::OnChange, &M::DocfinDATAVENCChange, "DocfinDATAVENCChange", Sempre},
    {{"OPERACAO"}, E::OnChange, &M::DocfinOPERACAOChange, "DocfinOPERACAOChange", Sempre},
    {{"TOTITENS"}, E::OnChange, &M::DocfinTOTITENSChange, "DocfinTOTITENSChange", Sempre},
    {{"CODCONTA"}, E::OnChange, &M::DocfinCODCONTAChange, "DocfinCODCONTAChange", Sempre},
    {{"CST_COFINS"}, E::OnChange, &M::DocfinCST_COFINSChange, "DocfinCST_COFINSChange", Sempre},
    {{"BaseCOFINS", "AlíquotaCOFINS"}, E::OnChange, &M::DocfinBaseCOFINSChange, "DocfinBaseCOFINSChange", Sempre},
    {{"CST_PIS"}, E::OnChange, &M::DocfinCST_PISChange, "DocfinCST_PISChange", Sempre},
    {{"Base PIS", "AlíquotaPIS"}, E::OnChange, &M::DocfinBasePISChange, "DocfinBasePISChange", Sempre},
    {{"PISCOFINSCumulativo"}, E::OnChange, &M::DocfinPISCOFINSCumulativoChange, "DocfinPISCOFINSCumulativoChange", Sempre},
    {{"EmissaoCupomVinculado"}, E::OnChange, &M::EmissaoCupomVinculadoChange, "EmissaoCupomVinculadoChange",
     [](const C &c) { return c.Personalizacao31 && c.Receber && Em(c.Tipo, {28, 30}); }},
    {{"CupomVinculado"}, E::OnChange, &M::CupomVinculadoChange, "CupomVinculadoChange",
     [](const C &c) { return c.Personalizacao31 && c.Receber && Em(c.Tipo, {28, 30}); }},
    {{"FormaDePagamento"}, E::OnChange, &M::FormaDePagamentoChange, "FormaDePagamentoChange",
     [](const C &c) { return c.Personalizacao17 && (Em(c.Tipo, {4, 5, 7, 8}) || (!c.Receber && Em(c.Tipo, {0, 40}))); }},
    {{"Odômetro"}, E::OnValidate, &M::DocfinOdometroValidate, "DocfinOdometroValidate", [](const C &c) { return c.Tipo == 46; }},
    {{"DESCINC"}, E::OnChange, &M::DocfinDESCINCChange, "DocfinDESCINCChange", [](const C &c) { return Mercadorias(c.Tipo); }},
    {{"FRETE", "SEGURO", "DESPESAS"}, E::OnChange, &M::DocfinDESPESASChange, "DocfinDESPESASChange",
     [](const C &c) { return Mercadorias(c.Tipo); }},
    {{"IPIDESPINC", "ICMSSTINC", "FCP"}, E::OnChange, &M::DocfinIPIDESPINCChange, "DocfinIPIDESPINCChange",
     [](const C &c) { return Mercadorias(c.Tipo); }},
    {{"DescontoNaoIncluso"}, E::OnChange, &M::DocfinIPIDESPINCChange, "DocfinIPIDESPINCChange",
     [](const C &c) { return Em(c.Tipo, {7, 8, 14, 42, 47}); }},
    {{"ROTA"}, E::OnChange, &M::BuscarValorDoFrete, "BuscarValorDoFrete", [](const C &c) { return c.Tipo == 21; }},
    {{"PESOLIQ", "VALUNITRP", "PEDAGIO", "DESPESAS", "SEGURO", "ICMSSTINC", "FCP"}, E::OnChange, &M::CalcValorTotalCTransp,
     "CalcValorTotalCTransp", [](const C &c) { return c.Tipo == 21; }},
    {{CamposDoConhecimento}, E::OnChange, &M::CalcValorTotalCTransp, "CalcValorTotalCTransp", [](const C &c) { return c.Tipo == 21; }},
    {{"TomadorCTE", "DESTINAT", "CONSIGNAT", "REMETENTE"}, E::OnChange, &M::IniciarClienteDoConhecimentoTransp,
     "IniciarClienteDoConhecimentoTransp", [](const C &c) { return c.Tipo == 21; }},
    {{"DESTINO"}, E::OnChange, &M::DocrecDESTINOChange, "DocrecDESTINOChange", [](const C &c) { return Em(c.Tipo, {11, 12, 15, 16, 27}); }},
    {{"DESPESAS"}, E::OnChange, &M::DocfinDESPESASChange, "DocfinDESPESASChange", [](const C &c) { return c.ISSRetido; }},
    {{"EstadoLocalDaPrestação"}, E::OnChange, &M::DocfinEstadoLocalDaPrestacaoChange, "DocfinEstadoLocalDaPrestacaoChange",
     [](const C &c) { return Servicos(c.Tipo); }},
    {{"TipoNegócioDES30"}, E::OnChange, &M::DocfinNatOpeBHISSDigitalChange, "DocfinNatOpeBHISSDigitalChange",
     [](const C &c) { return Servicos(c.Tipo) && c.Receber; }},
    {{"SituaçãoResponsabilidade", "MotivoNãoRetenção"}, E::OnChange, &M::DocfinNatOpeBHISSDigitalChange,
     "DocfinNatOpeBHISSDigitalChange", [](const C &c) { return Servicos(c.Tipo) && !c.Receber; }},
    {{"CidadeIncidênciaISSQN", "NatOpeNFSE"}, E::OnChange, &M::DocfinNatOpeBHISSDigitalChange, "DocfinNatOpeBHISSDigitalChange",
     [](const C &c) { return Servicos(c.Tipo); }},
    {{"BaseSegSocial"}, E::OnChange, &M::DocfinBaseSegSocialChange, "DocfinBaseSegSocialChange", [](const C &c) { return Servicos(c.Tipo); }},
    {{"ValorSegSocial"}, E::OnChange, &M::DocfinValorSegSocialChange, "DocfinValorSegSocialChange",
     [](const C &c) { return Em(c.Tipo, {1, 2, 42}); }},
    {{"DESCINC"}, E::OnChange, &M::DocfinDESCINCChange, "DocfinDESCINCChange", [](const C &c) { return Em(c.Tipo, {1, 4}); }},
    {{"SEGURO"}, E::OnChange, &M::DocfinDESPESASChange, "DocfinDESPESASChange", [](const C &c) { return c.Tipo == 1; }},
    {{"DescontoNaoIncluso"}, E::OnChange, &M::DocfinIPIDESPINCChange, "DocfinIPIDESPINCChange", [](const C &c) { return c.Tipo == 4; }},
    {{"RetemISS"}, E::OnChange, &M::DocrecRetemISSChange, "DocrecRetemISSChange", [](const C &c) { return Em(c.Tipo, {1, 2, 42}); }},
    {{"CSLLRetida", "CofinsRetida", "PISRetido"}, E::OnChange, &M::DocfinTFRetidaChange, "DocfinTFRetidaChange",
     [](const C &c) { return Em(c.Tipo, {1, 2, 42}); }},
    {{"DESPESAS"}, E::OnChange, &M::DocfinDESPESASChange, "DocfinDESPESASChange", [](const C &c) { return c.Tipo == 5; }},
    {{"BaseSestSenat"}, E::OnChange, &M::DocfinBaseSestSenatChange, "DocfinBaseSestSenatChange",
     [](const C &c) { return c.Tipo == 5 && c.RetemSestSenatRPA; }},
    {{"CategorizaçãoDespesas"}, E::OnChange, &M::DocfinCategorizacaoDespesasChange, "DocfinCategorizacaoDespesasChange",
     [](const C &c) { return c.CategorizacaoDespesas && Em(c.Tipo, {4, 5}); }},
    {{"Veículo"}, E::OnChange, &M::DocfinVeiculoChange, "DocfinVeiculoChange", [](const C &c) { return Em(c.Tipo, {21, 44, 45, 46}); }},
    {{"BASECALC"}, E::OnValidate, &M::DocfinBASECALCChange, "DocfinBASECALCChange", Sempre},
    {{"ALIQICMS"}, E::OnValidate, &M::DocfinALIQICMSValidate, "DocfinALIQICMSValidate", Sempre},
    {{"CODFIS"}, E::OnValidate, &M::DocfinCODFISValidate, "DocfinCODFISValidate", Sempre},
    {{"CST_ICMS"}, E::OnValidate, &M::DocfinCODFISValidate, "DocfinCODFISValidate",
     [](const C &c) {
         // Three exclusions, each enough to leave CST_ICMS unwired. Kind 1 is wired while
         // UsarServicoEMercadoria is off and dropped when it is on; kind 4 depends in the same way
         // on InformarCFOPNaContratacao; kind 43 is always left out. CODFIS shares the handler but
         // has its own unconditional row.
         return !(Em(c.Tipo, {1, 2}) && c.UsarServicoEMercadoria) && !(c.Tipo == 4 && c.InformarCFOPNaContratacao) && c.Tipo != 43;
     }},
    {{"CODFISTRF"}, E::OnValidate, &M::DocfinCODFISValidate, "DocfinCODFISValidate", [](const C &c) { return Em(c.Tipo, {11, 15, 27}); }},
    {{CampoDoCadastro}, E::OnChange, &M::DocfinCADASTROChange, "DocfinCADASTROChange", Sempre},
    {{"indFinal"}, E::OnChange, &M::DocfinindFinalChange, "DocfinindFinalChange", Sempre},
    {{"VALOR", "SITPGTO", "FATURA"}, E::OnValidate, &M::DocfinVALORValidate, "DocfinVALORValidate", Sempre},
    {{CampoDoCadastro}, E::OnValidate, &M::DocfinCADASTROValidate, "DocfinCADASTROValidate", Sempre},
    {{"DocSaidaEstornado"}, E::OnValidate, &M::DocrecDocEstornadoValidate, "DocrecDocEstornadoValidate",
     [](const C &c) { return Em(c.Tipo, {15, 18, 19}) || (!c.Receber && c.Tipo == 28) || (c.Receber && c.Tipo == 30); }},
    {{"DocEntradaEstornado"}, E::OnValidate, &M::DocrecDocEstornadoValidate, "DocrecDocEstornadoValidate",
     [](const C &c) { return c.Tipo == 20 || (c.Receber && c.Tipo == 28); }},
    {{"DATSAI"}, E::OnChange, &M::DocfinDATSAIChange, "DocfinDATSAIChange", [](const C &c) { return c.Receber; }},
    {{"CEPENT"}, E::OnValidate, &M::DocfinCEPENTValidate, "DocfinCEPENTValidate", [](const C &c) { return c.Receber; }},
    {{"DATENT"}, E::OnChange, &M::DocfinDATENTChange, "DocfinDATENTChange", [](const C &c) { return !c.Receber; }},
    {{"ICM"}, E::OnChange, &M::DocfinICMChange, "DocfinICMChange", [](const C &c) { return c.Tipo == 23 && c.ICMSSTDoFrete; }},
    {{AberturaDoMestre}, E::OnChange, nullptr, "DocfinAfterOpen", Sempre},
    {{"FreteUnitario"}, E::OnChange, &M::FreteUnitarioChange, "FreteUnitarioChange",
     [](const C &c) { return c.Personalizacao34 && c.Receber && Em(c.Tipo, {14, 28, 30}); }},
};

using D = EventoDoConjunto;
// The item data sets of both sides. Users of the list ask the editor for each name and pass over
// one it does not have.
const QStringList kItens{QStringLiteral("qryDocrecit"), QStringLiteral("qryDocpagit")};

// Holds two shapes of row. Those with Componentes name data sets and their events, and are used by
// LigarConjuntos; those with Campos name item fields, and are used by LigarCamposDosItens.
// SoNoConjunto narrows a field row to one side: PEDIDO is validated by a different handler in each
// item set.
const LigacaoDosItens kItensDoDocumento[] = {
    {.Componentes = kItens, .EventosDoConjunto = {D::OnCalcFields}, .DoConjunto = &M::qryDocfinitCalcFields, .Nome = "qryDocfinitCalcFields"},
    {.Componentes = kItens, .EventosDoConjunto = {D::BeforeDelete}, .DoConjunto = &M::qryDocfinitBeforeDelete, .Nome = "qryDocfinitBeforeDelete"},
    {.Componentes = kItens, .EventosDoConjunto = {D::BeforeCancel}, .DoConjunto = &M::qryDocfinitBeforeCancel, .Nome = "qryDocfinitBeforeCancel"},
    {.Componentes = kItens, .EventosDoConjunto = {D::AfterDelete}, .DoConjunto = &M::qryDocfinitAfterDelete, .Nome = "qryDocfinitAfterDelete"},
    {.Componentes = kItens, .EventosDoConjunto = {D::AfterCancel}, .DoConjunto = &M::qryDocfinitAfterCancel, .Nome = "qryDocfinitAfterCancel"},
    {.Campos = {"VALOR", "DescontoItem", "DeducoesISS"}, .DoCampo = &M::qryDocfinitVALORChange, .Nome = "qryDocfinitVALORChange"},
    {.Campos = {"NUMREF"}, .DoCampo = &M::qryDocfinitNUMREFChange, .Nome = "qryDocfinitNUMREFChange"},
    {.Campos = {"NUMREF"}, .Evento = E::OnValidate, .DoCampo = &M::qryDocfinitNUMREFValidate, .Nome = "qryDocfinitNUMREFValidate"},
    {.Campos = {"QTDE"}, .DoCampo = &M::qryDocfinitQTDEChange, .Nome = "qryDocfinitQTDEChange"},
    {.Campos = {"CODFIS", "Aplicacao"}, .Evento = E::OnValidate, .DoCampo = &M::qryDocfinitCODFISValidate, .Nome = "qryDocfinitCODFISValidate"},
    {.Campos = {"CODFIS"}, .SoNoConjunto = QStringLiteral("qryDocpagit"), .DoCampo = &M::qryDocpagitCODFISChange, .Nome = "qryDocpagitCODFISChange"},
    {.Campos = {"CODICMS", "REDICMS", "ALIQICMS", "IPI"}, .DoCampo = &M::qryDocfinitCODICMSChange, .Nome = "qryDocfinitCODICMSChange"},
    {.Campos = {"BEM"}, .DoCampo = &M::qryDocfinitBEMChange, .Nome = "qryDocfinitBEMChange"},
    {.Campos = {"PEDIDO"}, .SoNoConjunto = QStringLiteral("qryDocrecit"), .DoCampo = &M::qryDocfinitPEDIDOChange, .Nome = "qryDocfinitPEDIDOChange"},
    {.Campos = {"PEDIDO"}, .SoNoConjunto = QStringLiteral("qryDocpagit"), .Evento = E::OnValidate, .DoCampo = &M::qryDocpagitPEDIDOValidate, .Nome = "qryDocpagitPEDIDOValidate"},
    {.Campos = {"PEDIDO"}, .SoNoConjunto = QStringLiteral("qryDocrecit"), .Evento = E::OnValidate, .DoCampo = &M::qryDocrecitPEDIDOValidate, .Nome = "qryDocrecitPEDIDOValidate"},
    {.Campos = {"ValorBrutoSV"}, .SoNoConjunto = QStringLiteral("qryDocpagit"), .Evento = E::OnValidate, .DoCampo = &M::qryDocpagitValorBrutoSVValidate, .Nome = "qryDocpagitValorBrutoSVValidate"},
    {.Campos = {"BasePIS", "BaseCOFINS"}, .DoCampo = &M::qryDocfinitBasePISCOFINSChange, .Nome = "qryDocfinitBasePISCOFINSChange"},
    {.Campos = {"CST_PIS"}, .DoCampo = &M::qryDocfinitCST_PISChange, .Nome = "qryDocfinitCST_PISChange"},
    {.Campos = {"CST_COFINS"}, .DoCampo = &M::qryDocfinitCST_COFINSChange, .Nome = "qryDocfinitCST_COFINSChange"},
    {.Campos = {"ValorBrutoSV", "DescontoSV"}, .DoCampo = &M::qryDocfinitValorBrutoSVChange, .Nome = "qryDocfinitValorBrutoSVChange"},
    {.Campos = {"BaseSegSocial"}, .DoCampo = &M::qryDocfinitBaseSegSocialChange, .Nome = "qryDocfinitBaseSegSocialChange"},
    {.Campos = {"ValorSegSocial"}, .DoCampo = &M::qryDocfinitValorSegSocialChange, .Nome = "qryDocfinitValorSegSocialChange"},
    {.Campos = {"cClassTrib"}, .DoCampo = &M::qryDocfinitcClassTribChange, .Nome = "qryDocfinitcClassTribChange"},
    {.Componentes = {QStringLiteral("qryDocori")}, .EventosDoConjunto = {D::BeforeDelete}, .DoConjunto = &M::qryDocoriBeforeDelete, .Nome = "qryDocoriBeforeDelete"},
    {.Componentes = {QStringLiteral("qryDocori")}, .EventosDoConjunto = {D::AfterDelete}, .DoConjunto = &M::qryDocoriAfterDelete, .Nome = "qryDocoriAfterDelete"},
    {.Componentes = {QStringLiteral("qryLcba2")}, .EventosDoConjunto = {D::BeforeEdit, D::BeforeDelete}, .DoConjunto = &M::qryLcba2ProBeforeEdit, .Nome = "qryLcba2ProBeforeEdit", .SoComContabilizacao = true},
    {.Componentes = {QStringLiteral("qryLcba2Qui")}, .EventosDoConjunto = {D::BeforeEdit, D::BeforeDelete}, .DoConjunto = &M::qryLcba2QuiBeforeEdit, .Nome = "qryLcba2QuiBeforeEdit", .SoComContabilizacao = true},
};

// Returns a reference to the event itself, so the caller can read the handler in place and replace
// it. The last return serves a value that no case lists.
db::Event<db::Dataset &> &EventoDe(db::Dataset &d, EventoDoConjunto qual)
{
    switch (qual) {
    case D::OnCalcFields: return d.onCalcFields;
    case D::BeforeDelete: return d.beforeDelete;
    case D::BeforeCancel: return d.beforeCancel;
    case D::AfterDelete: return d.afterDelete;
    case D::AfterCancel: return d.afterCancel;
    case D::BeforeEdit: return d.beforeEdit;
    }
    return d.beforeEdit;
}

// What the wiring keeps for the window: whether it is on, the handlers the data sets had
// before it (the framework's own, which must keep running), and the master's saved AfterOpen.

class EstadoDosEventos : public QObject {
public:
    // The object name is the key by which EstadoDosEventosDe finds this object again, so the two
    // strings must stay equal.
    explicit EstadoDosEventos(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("EstadoDosEventos")); }
    // Tells LigarEventosDosItens whether an item set that opens now should be wired or left alone.
    bool Ligados = false;
    // A depth rather than a flag: EventosCamposInertes adds one and later takes it away, so with
    // nested scopes the handlers stay silent until the count is back to 0.
    int Inertes = 0; // attached handlers that do nothing for now
    // Original is the handler found on the event and Nosso the wrapper put over it. Nosso is kept
    // to recognise, by comparing handlers, whether the wrapper is still the one installed.
    struct Ligacao {
        db::Event<db::Dataset &>::Handler Original, Nosso;
    };
    // One entry for each pair of data set and event, because the same data set carries several
    // wrapped events.
    std::map<std::pair<const db::Dataset *, EventoDoConjunto>, Ligacao> Ligacoes;
};

// Creates the state on first use and gives it to the editor as a child, so it is destroyed with
// the editor. Only direct children are searched, so the state of an editor nested deeper is not
// taken for this one.
EstadoDosEventos &EstadoDosEventosDe(TEdicaoDocFinanceiro &e)
{
    auto *s = e.findChild<EstadoDosEventos *>(QStringLiteral("EstadoDosEventos"), Qt::FindDirectChildrenOnly);
    return s ? *s : *new EstadoDosEventos(&e);
}

// Any value other than OnChange selects onValidate.
db::Event<db::Field &> &EventoDe(db::Field &f, EventoDoCampo qual) { return qual == E::OnChange ? f.onChange : f.onValidate; }

// Captures which member of Manipuladores to call and not the function in it. The member is read at
// each firing, so a handler replaced or emptied later takes effect without wiring again.
db::Event<db::Field &>::Handler Chamada(TEdicaoDocFinanceiro &e, const EstadoDosEventos &s, ManipuladorDeCampo M::*m)
{
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    std::shared_ptr<const bool> vivo = e.Vivo();
    // the state is the editor's child: alive while the editor is
    return db::Event<db::Field &>::make([editor, vivo, m, estado = &s](db::Field &f) {
        // The order of the tests matters: estado is a plain pointer, so it is read only after vivo
        // and editor both say that the editor still exists.
        if (!*vivo || !editor || estado->Inertes > 0)
            return;
        const ManipuladorDeCampo &fn = editor->Manipuladores.*m;
        if (fn)
            fn(f);
    });
}

// The fields a header row names in the master; a missing column raises the data set's error.
std::vector<db::Field *> CamposDaLinha(TEdicaoDocFinanceiro &e, const LigacaoDoCabecalho &l)
{
    std::vector<db::Field *> campos;
    for (const QString &nome : l.Campos) {
        // One name stands for every column of qryDOCRECConTrpX except the first: with 5 columns,
        // indexes 1 to 4 are returned. If that data set is absent or closed the row yields no
        // fields and no error.
        if (nome == QLatin1String(CamposDoConhecimento)) {
            db::Dataset *extras = e.Conjunto(QStringLiteral("qryDOCRECConTrpX"));
            if (extras && extras->isActive())
                for (int i = 1; i < extras->fieldCount(); ++i)
                    campos.push_back(&extras->field(i));
        } else if (nome == QLatin1String(CampoDoCadastro)) {
            // The same row serves both sides: the field is CLIENTE when the editor is on the
            // receivable side and FORNECEDOR otherwise.
            campos.push_back(&e.TabelaEdicao.fieldByName(e.Receber() ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
        } else {
            campos.push_back(&e.TabelaEdicao.fieldByName(nome));
        }
    }
    return campos;
}

// Wires or clears the item fields of one data set. Unlike the header rows, these take no condition
// from the context; what limits them is SoNoConjunto and the columns present.
void LigarCamposDosItens(TEdicaoDocFinanceiro &e, const EstadoDosEventos &s, db::Dataset &itens, bool ligar)
{
    for (const LigacaoDosItens &l : kItensDoDocumento) {
        if (!l.Componentes.isEmpty())
            continue;
        if (!l.SoNoConjunto.isEmpty() && l.SoNoConjunto.compare(itens.name(), Qt::CaseInsensitive) != 0)
            continue;
        // A closed set is passed over here; when it opens, its afterOpen hook brings it back
        // through LigarEventosDosItens.
        if (!itens.isActive())
            continue;
        // findField gives null for a missing column, so an item query without one of these columns
        // is still wired for the rest, whereas a missing header column raises an error.
        for (const QString &nome : l.Campos)
            if (db::Field *f = itens.findField(nome)) {
                // Field handlers are replaced and cleared outright. No earlier handler is
                // remembered, as LigarConjuntos does for data set events.
                if (ligar)
                    EventoDe(*f, l.Evento).set(Chamada(e, s, l.DoCampo));
                else
                    EventoDe(*f, l.Evento).clear();
            }
    }
}

// Wraps data set events instead of replacing them, so that the handler found there keeps running.
// This works on closed data sets too, since the events belong to the set and not to its fields.
void LigarConjuntos(TEdicaoDocFinanceiro &e, bool ligar, const ContextoDosEventos &c)
{
    EstadoDosEventos &s = EstadoDosEventosDe(e);
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    std::shared_ptr<const bool> vivo = e.Vivo();
    for (const LigacaoDosItens &l : kItensDoDocumento) {
        // The condition filters detaching as well as attaching, so rows bound to
        // ContabilizaDocumento are undone only when c still has it on.
        if (l.Componentes.isEmpty() || (l.SoComContabilizacao && !c.ContabilizaDocumento))
            continue;
        for (const QString &componente : l.Componentes) {
            db::Dataset *d = e.Conjunto(componente);
            if (!d)
                continue;
            for (EventoDoConjunto qual : l.EventosDoConjunto) {
                db::Event<db::Dataset &> &evento = EventoDe(*d, qual);
                EstadoDosEventos::Ligacao &g = s.Ligacoes[std::make_pair(static_cast<const db::Dataset *>(d), qual)];
                // True when the wrapper of an earlier call is still installed. This makes
                // attaching repeatable: with F on the event, the first call stores F as Original;
                // a second finds its own wrapper and keeps F, so the wrapper never wraps itself
                // and the handler runs once.
                const bool nosso = g.Nosso && evento.handler() == g.Nosso;
                if (!ligar) {
                    // F is put back only if the wrapper is still there. If someone has set another
                    // handler since, that one is left in place.
                    if (nosso)
                        evento.set(g.Original);
                    g.Nosso.reset();
                    continue;
                }
                // A handler the framework set meanwhile is the one to keep running.
                if (!nosso)
                    g.Original = evento.handler();
                ManipuladorDeConjunto M::*m = l.DoConjunto;
                // The original is captured by value, so this wrapper keeps the handler it was
                // built with, even if the entry in Ligacoes changes later.
                g.Nosso = db::Event<db::Dataset &>::make([editor, vivo, m, original = g.Original, estado = &s](db::Dataset &x) {
                    // The earlier handler runs first and before the guards, so muting the editor's
                    // events does not stop it.
                    if (original)
                        (*original)(x);
                    if (!*vivo || !editor || estado->Inertes > 0)
                        return;
                    const ManipuladorDeConjunto &fn = editor->Manipuladores.*m;
                    if (fn)
                        fn(x);
                });
                evento.set(g.Nosso);
            }
        }
    }
}

// Applies both tables in one direction. Since c picks the rows when detaching too, a caller that
// detaches under a different context reaches a different set of fields.
void Ligar(TEdicaoDocFinanceiro &e, bool ligar, const ContextoDosEventos &c)
{
    const EstadoDosEventos &s = EstadoDosEventosDe(e);
    for (const LigacaoDoCabecalho &l : kCabecalho) {
        if (!l.Condicao(c))
            continue;
        // The AfterOpen row is handled before the isActive test below because it must work on a
        // closed master as well. Cleared, a reopening of the master wires nothing; restored, it
        // wires again.
        if (!l.Manipulador) {
            if (!ligar)
                e.TabelaEdicao.afterOpen.clear();
            else if (e.AfterOpenDoMestre)
                e.TabelaEdicao.afterOpen.set(e.AfterOpenDoMestre);
            continue;
        }
        // Header fields are looked up only in an open master. If it is closed, the wiring waits
        // for its AfterOpen.
        if (!e.TabelaEdicao.isActive())
            continue;
        for (db::Field *f : CamposDaLinha(e, l)) {
            if (ligar)
                EventoDe(*f, l.Evento).set(Chamada(e, s, l.Manipulador));
            else
                EventoDe(*f, l.Evento).clear();
        }
    }
    for (const QString &nome : kItens)
        if (db::Dataset *itens = e.Conjunto(nome))
            LigarCamposDosItens(e, s, *itens, ligar);
    LigarConjuntos(e, ligar, c);
}

// Uses the conditions as they stand at the moment of the call.
void Ligar(TEdicaoDocFinanceiro &e, bool ligar) { Ligar(e, ligar, ContextoDoEditor(e)); }

// The handler of the field every kind wires, as the master has it now; none while it is closed.
db::Event<db::Field &>::Handler Sentinela(const TEdicaoDocFinanceiro &e)
{
    if (!e.TabelaEdicao.isActive())
        return nullptr;
    const db::Field *f = e.TabelaEdicao.findField(QStringLiteral("DATAEMI"));
    // Chamada builds a handler anew at each wiring, so comparing this pointer with one taken
    // earlier shows whether the field has been wired again or has lost its handler in between.
    return f ? f->onValidate.handler() : nullptr;
}

} // namespace

// The header's own handlers, each kept with the rule it belongs to.
void RegistrarManipuladoresDoCabecalho(TEdicaoDocFinanceiro &e);

// Both spans look at static tables, so they stay valid for as long as the program runs.
std::span<const LigacaoDoCabecalho> LigacoesDoCabecalho() { return kCabecalho; }
std::span<const LigacaoDosItens> LigacoesDosItens() { return kItensDoDocumento; }

// Takes a fresh snapshot on each call. EventosCamposInertes compares two of them, so whatever a
// row's condition depends on has to be in this struct for a change to be noticed.
ContextoDosEventos ContextoDoEditor(const TEdicaoDocFinanceiro &e)
{
    ContextoDosEventos c;
    const ParametrosDoEditor &p = e.Estado.Parametros;
    c.Tipo = e.TipoDocumento();
    c.Receber = e.Receber();
    c.UsarServicoEMercadoria = p.UsarServicoeMercadoria;
    c.InformarCFOPNaContratacao = p.InformarCFOPNaContratacao;
    c.RetemSestSenatRPA = p.RetemSestSenatRPA;
    // Needs the payable side, one of the two kinds and the parameter together: kind 23 with
    // ICMSSTCTConfigurado gives true when Receber is false, and false when it is true.
    c.ICMSSTDoFrete = !c.Receber && (c.Tipo == 23 || c.Tipo == 30) && p.ICMSSTCTConfigurado;
    // Read from the editor itself and not from its parameters.
    c.ISSRetido = e.ISSRetido;
    c.CategorizacaoDespesas = p.UsarCategorizacaoDespesasCS && (c.Tipo == 4 || c.Tipo == 5 || c.Tipo == 47);
    c.ContabilizaDocumento = p.ContabilizaDocumento;
    c.Personalizacao17 = PersonalizacaoCliente17();
    c.Personalizacao31 = PersonalizacaoCliente31();
    c.Personalizacao34 = PersonalizacaoCliente34();
    return c;
}

// Meant to run once for an editor: chain adds to the handlers already present, so a second call
// would add the opening hooks again.
void InstalarEventosCampos(TEdicaoDocFinanceiro &e)
{
    RegistrarManipuladoresDoCabecalho(e);
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    std::shared_ptr<const bool> vivo = e.Vivo();
    e.TabelaEdicao.afterOpen.chain([editor, vivo](db::Dataset &) {
        if (*vivo && editor)
            LigarEventosCampos(*editor);
    });
    // Saved after the chain, so it holds both the earlier handler and the wiring hook. Ligar
    // restores this saved handler; if it were taken before the chain, the first attach would drop
    // the hook and later openings would leave the fields unwired.
    e.AfterOpenDoMestre = e.TabelaEdicao.afterOpen.handler();
    // The item sets get their own hook because they can open at another time than the master, and
    // their fields can be wired only then.
    for (const QString &nome : kItens)
        if (db::Dataset *itens = e.Conjunto(nome))
            itens->afterOpen.chain([editor, vivo](db::Dataset &d) {
                if (*vivo && editor)
                    LigarEventosDosItens(*editor, d);
            });
    // A master that is already open has passed its AfterOpen, so it is wired here directly.
    if (e.TabelaEdicao.isActive())
        LigarEventosCampos(e);
}

// Can be called again while already attached: field handlers are simply replaced, and data set
// wrappers are recognised and renewed over the same original.
void LigarEventosCampos(TEdicaoDocFinanceiro &e)
{
    EstadoDosEventosDe(e).Ligados = true;
    Ligar(e, true);
}

// Also clears the master's AfterOpen, so the master can be closed and reopened while detached
// without being wired again.
void DesligarEventosCampos(TEdicaoDocFinanceiro &e)
{
    EstadoDosEventosDe(e).Ligados = false;
    Ligar(e, false);
}

void LigarEventosDosItens(TEdicaoDocFinanceiro &e, db::Dataset &itens)
{
    // Does nothing while detached; the next LigarEventosCampos walks both item sets and picks up
    // one that opened meanwhile. Inside an inert scope Ligados is still true, so the set is wired
    // but its handlers stay silent.
    if (const EstadoDosEventos &s = EstadoDosEventosDe(e); s.Ligados)
        LigarCamposDosItens(e, s, itens, true);
}

EventosCamposSuspensos::EventosCamposSuspensos(TEdicaoDocFinanceiro &e) : editor_(e)
{
    DesligarEventosCampos(e);
}

// Attaches without asking whether the events were attached when the scope began.
EventosCamposSuspensos::~EventosCamposSuspensos()
{
    LigarEventosCampos(editor_);
}

// Silences the handlers through the Inertes count, which avoids walking the tables twice when
// nothing changes inside the scope.
EventosCamposInertes::EventosCamposInertes(TEdicaoDocFinanceiro &e) : editor_(e)
{
    EstadoDosEventos &s = EstadoDosEventosDe(e);
    sentinela_ = Sentinela(e);
    // Muting needs events that are on and a handler on DATAEMI to compare at the end. With a
    // closed master Sentinela is null, so the scope falls back to detaching here and attaching in
    // the destructor.
    inertes_ = s.Ligados && sentinela_;
    if (!inertes_) {
        DesligarEventosCampos(e);
        return;
    }
    // Kept so that the destructor can tell whether the conditions changed, and can detach by those
    // under which the fields were wired.
    contexto_ = ContextoDoEditor(e);
    ++s.Inertes;
    // the master's own AfterOpen waits as it does detached
    e.TabelaEdicao.afterOpen.clear();
}

EventosCamposInertes::~EventosCamposInertes()
{
    TEdicaoDocFinanceiro &e = editor_;
    if (!inertes_) {
        LigarEventosCampos(e);
        return;
    }
    EstadoDosEventos &s = EstadoDosEventosDe(e);
    // The count drops on both paths below, so handlers left in place and handlers attached again
    // can run once no other inert scope is open.
    --s.Inertes;
    const ContextoDosEventos agora = ContextoDoEditor(e);
    // Same conditions and same DATAEMI handler mean the wiring still holds, and only the AfterOpen
    // taken away at the start has to return. If ISSRetido went from false to true in the scope,
    // the contexts differ and the full pass below adds the DESPESAS row that depends on it.
    if (agora == contexto_ && Sentinela(e) == sentinela_) {
        if (e.AfterOpenDoMestre)
            e.TabelaEdicao.afterOpen.set(e.AfterOpenDoMestre);
        return;
    }
    // what detaching under the conditions of the start and attaching under today's leave
    Ligar(e, false, contexto_);
    // Code inside the scope may have detached the events and left this false, so it is set again
    // to match the attach that follows.
    s.Ligados = true;
    Ligar(e, true, agora);
}

} // namespace sf
