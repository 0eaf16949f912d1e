// The editor's tax switches, its tax context and the adapter between its rows and the tax
// routines.
#include "Sf/impostos/ImpostosNoEditor.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/impostos/RetencoesDoDocumento.h"
#include "Sf/impostos/PedeDestinoISS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "platform/db/Field.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ContextoFiscal.h"

#include <QApplication>

#include <algorithm>

namespace sf {

// Decides from the document's type, side and parameters which taxes the editor calculates, then
// carries its rows to the tributos routines and their results back. PrepararTributos sets the
// switches and attaches the field handlers, while CarregarUFsDoDocumento loads the states and the
// flags of the parties. ContextoDosTributos copies both groups into one Contexto, so both must
// have run before a calculation relies on it. Header and items are read into Cabecalho and Item
// values, and the answers return as Escritas that the Escrever methods put into the datasets. Item
// rows stay cached in ItensLidos until the dataset's revision changes.
bool TipoComIBSCBS(int tipo)
{
    static constexpr ConjuntoDeTipos tipos{1, 2, 4, 7, 8, 9, 11, 14, 15, 19, 20, 28, 30, 37, 42, 47};
    return tipos.Contem(tipo);
}

namespace {

// Built anew for each call from the two connections of ModuloDados. The null test comes first
// because both are reached through that pointer; without it the caller gets an EErro with a
// readable message.
tributos::ConsultasNoBanco consultasDoEditor()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Os dados tributários precisam da conexão com o banco de dados"));
    return tributos::ConsultasNoBanco(ModuloDados->Empresa, ModuloDados->Geral);
}

// The kinds that never carry the ICMS of their goods.
constexpr ConjuntoDeTipos TiposSemICMS{1, 2, 4, 5, 6, 10, 12, 13, 16, 17, 18, 29, 31, 32, 34, 35, 36, 38, 39, 40, 41, 43, 45, 46};
// Shares no type with TiposSemICMS. Type 4 is missing here because it bears ICMSST only under a
// parameter, which PrepararTributos tests apart.
constexpr ConjuntoDeTipos TiposComICMSST{0, 7, 8, 14, 15, 19, 20, 22, 23, 28, 30, 33, 37, 42, 47};

} // namespace

} // namespace sf

using namespace sf;
using namespace sf::leitura;

// Runs before the item datasets open, since the item wiring hangs on their afterOpen. The switches
// are copies of the parameters taken at this moment; a parameter changed later does not reach them
// until this runs again.
void TEdicaoDocFinanceiro::PrepararTributos()
{
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    const ParametrosDoEditor &p = Estado.Parametros;
    const QString dados = receber ? p.DadosFiscaisEmCompraVenda : p.DadosFiscaisEmCompra;
    // A substring test, so each setting that mentions ICMS turns it on, unless the type is one
    // that never carries it. With "ICMS e IPI", type 3 calculates ICMS and type 1 does not.
    CalculaICMS = dados.contains(u"ICMS") && !TiposSemICMS.Contem(tipo);
    // IPI needs one of these two exact texts and ignores the document type. With "ICMS, IPI e
    // substituição tributária" and type 4, CalculaICMS is false, CalculaIPI is true, and
    // CalculaICMSST follows InformarCFOPNaContratacao.
    CalculaIPI = dados == u"ICMS e IPI" || dados == u"ICMS, IPI e substituição tributária";
    CalculaICMSST = dados.contains(u"substituição tributária")
                    && (TiposComICMSST.Contem(tipo) || (tipo == 4 && p.InformarCFOPNaContratacao));
    CalculaIBSCBS = TipoComIBSCBS(tipo);
    ICMSPorEstados = p.CalcularICMSPorEstados;
    EmpresaSubstitutaTributaria = p.SubstitutoTributario;
    // A zero code becomes an empty string. Converted directly, it would give a string of length
    // one holding a null character, which isEmpty would not recognise.
    LetraIPINasEntradas = p.IPINasEntradas ? QString(QChar::fromLatin1(p.IPINasEntradas)) : QString();
    LocalPorItem = p.UsarLocalPorItem;
    ContabilizaCMV = p.ContabilizarCMV;
    UsaEmbalagem = p.UsarEmbalagem;

    // The tax handlers the wiring of the header and items attaches after every open: filled
    // here, before the header's own rules register theirs (which chain what they find).
    using Manipulador = void (TEdicaoDocFinanceiro::*)(db::Field *);
    // Pairs each slot with the method that serves it. All the methods share one signature, so a
    // slot paired with the wrong method still compiles; check both names when adding a row.
    const std::pair<ManipuladorDeCampo ManipuladoresDoCabecalho::*, Manipulador> tributos[] = {
        {&ManipuladoresDoCabecalho::DocfinCST_COFINSChange, &TEdicaoDocFinanceiro::DocfinCST_COFINSChange},
        {&ManipuladoresDoCabecalho::DocfinBaseCOFINSChange, &TEdicaoDocFinanceiro::DocfinBaseCOFINSChange},
        {&ManipuladoresDoCabecalho::DocfinCST_PISChange, &TEdicaoDocFinanceiro::DocfinCST_PISChange},
        {&ManipuladoresDoCabecalho::DocfinBasePISChange, &TEdicaoDocFinanceiro::DocfinBasePISChange},
        {&ManipuladoresDoCabecalho::DocfinPISCOFINSCumulativoChange, &TEdicaoDocFinanceiro::DocfinPISCOFINSCumulativoChange},
        {&ManipuladoresDoCabecalho::EmissaoCupomVinculadoChange, &TEdicaoDocFinanceiro::EmissaoCupomVinculadoChange},
        {&ManipuladoresDoCabecalho::CupomVinculadoChange, &TEdicaoDocFinanceiro::CupomVinculadoChange},
        {&ManipuladoresDoCabecalho::DocfinDESPESASChange, &TEdicaoDocFinanceiro::DocfinDESPESASChange},
        {&ManipuladoresDoCabecalho::DocfinIPIDESPINCChange, &TEdicaoDocFinanceiro::DocfinIPIDESPINCChange},
        {&ManipuladoresDoCabecalho::DocrecDESTINOChange, &TEdicaoDocFinanceiro::DocrecDESTINOChange},
        {&ManipuladoresDoCabecalho::DocfinBASECALCChange, &TEdicaoDocFinanceiro::DocfinBASECALCChange},
        {&ManipuladoresDoCabecalho::DocfinALIQICMSValidate, &TEdicaoDocFinanceiro::DocfinALIQICMSValidate},
        {&ManipuladoresDoCabecalho::qryDocfinitNUMREFChange, &TEdicaoDocFinanceiro::qryDocfinitNUMREFChange},
        {&ManipuladoresDoCabecalho::qryDocfinitQTDEChange, &TEdicaoDocFinanceiro::qryDocfinitQTDEChange},
        {&ManipuladoresDoCabecalho::qryDocfinitBasePISCOFINSChange, &TEdicaoDocFinanceiro::qryDocfinitBasePISCOFINSChange},
        {&ManipuladoresDoCabecalho::qryDocfinitCST_PISChange, &TEdicaoDocFinanceiro::qryDocfinitCST_PISChange},
        {&ManipuladoresDoCabecalho::qryDocfinitCST_COFINSChange, &TEdicaoDocFinanceiro::qryDocfinitCST_COFINSChange},
        {&ManipuladoresDoCabecalho::qryDocfinitcClassTribChange, &TEdicaoDocFinanceiro::qryDocfinitcClassTribChange},
        {&ManipuladoresDoCabecalho::DocfinCODFISValidate, &TEdicaoDocFinanceiro::DocfinCODFISValidate},
        {&ManipuladoresDoCabecalho::qryDocfinitCODFISValidate, &TEdicaoDocFinanceiro::qryDocfinitCODFISValidate},
        {&ManipuladoresDoCabecalho::qryDocfinitCODICMSChange, &TEdicaoDocFinanceiro::qryDocfinitCODICMSChange},
        {&ManipuladoresDoCabecalho::qryDocfinitVALORChange, &TEdicaoDocFinanceiro::qryDocfinitVALORChange},
        {&ManipuladoresDoCabecalho::qryDocfinitValorBrutoSVChange, &TEdicaoDocFinanceiro::qryDocfinitValorBrutoSVChange},
        {&ManipuladoresDoCabecalho::qryDocfinitBaseSegSocialChange, &TEdicaoDocFinanceiro::qryDocfinitBaseSegSocialChange},
        {&ManipuladoresDoCabecalho::qryDocfinitValorSegSocialChange, &TEdicaoDocFinanceiro::qryDocfinitValorSegSocialChange},
    };
    // Each slot is assigned, not chained, so whatever it held before is replaced. The lambda
    // copies the member pointer, which lets it outlive this local table.
    for (const auto &[vaga, membro] : tributos)
        Manipuladores.*vaga = [this, membro](db::Field &campo) { (this->*membro)(&campo); };

    // The items' handlers, on every opening: the fields are made again each time.
    const QPointer<TEdicaoDocFinanceiro> eu(this);
    // The handlers below may fire while the editor is being destroyed or afterwards. QPointer
    // turns null only when the QObject base is destroyed, so the flag is tested as well, and
    // sharing its ownership keeps it readable once the editor is gone.
    const std::shared_ptr<const bool> vivo = vivo_;
    // Both names are tried whatever the side of the document; a dataset that Conjunto does not
    // find is skipped.
    for (const char *nome : {"qryDocrecit", "qryDocpagit"}) {
        db::Dataset *itens = Conjunto(QString::fromLatin1(nome));
        if (!itens)
            continue;
        // Chained, so handlers already on afterOpen are kept. The lambda receives the dataset that
        // opened and tells the receivable items from the payable ones by its name.
        itens->afterOpen.chain([eu, vivo](db::Dataset &d) {
            if (!*vivo || !eu)
                return;
            // The receivable item's IPI situation is the one field of the taxes the header's
            // wiring does not name.
            if (d.name() == u"qryDocrecit")
                if (db::Field *f = d.findField(QStringLiteral("CST_IPI")))
                    f->onChange.chain([eu, vivo](db::Field &campo) {
                        // Tested again here because the field can change long after the opening
                        // that attached this handler.
                        if (*vivo && eu)
                            eu->DocfinitCST_IPIChange(&campo);
                    });
            // Runs for both item datasets, and after the CST_IPI handler is attached, so a change
            // it makes to that field is already noticed.
            eu->qryDocfinitAfterOpen(d);
        });
    }
    // DIFAL is wired for receivable documents only; the hooks after it serve both sides.
    if (receber)
        LigarDIFAL();
    LigarGanchosDosItens();
    LigarEstoqueDisponivel();
    sf::LigarDespesasVinculadas(*this);
    sf::LigarPorcentagensDasRetencoes(*this);
    sf::LigarDestinosDasDespesas(*this);
    LigarSaidaDaGrade();
    LigarDadosMunicipais();
    // What the grid exit and the municipal data run of the item hooks and the linked payables.
    NaSaidaDaGrade.CalcularRetencoesTFItem = [this](db::Dataset &itens, double valor) { sf::CalcularRetencoesTFItem(*this, itens, valor); };
    // The hook passes the dataset, but the method takes no argument, so the parameter is left
    // unnamed and dropped.
    NaSaidaDaGrade.ExecutarAntesDeAlterarItem = [this](db::Dataset &) { ExecutarAntesDeAlterarItem(); };
    NaSaidaDaGrade.ExecutarDepoisDeAlterarItem = [this](db::Dataset &) { ExecutarDepoisDeAlterarItem(); };
    DespesasVinculadas.DefinirDestinoISS = [this](double destino) { DestinoISS = destino; };
    DespesasVinculadas.PrepararDespesaISS = [this] { sf::PrepararDespesaISS(*this); };
}

// Returns a snapshot by value: later changes to the editor do not reach a Contexto already handed
// out, so callers here build a new one for each calculation.
tributos::Contexto TEdicaoDocFinanceiro::ContextoDosTributos() const
{
    const ParametrosDoEditor &p = Estado.Parametros;
    tributos::Contexto c;
    c.Tipo = Estado.TipoDocumento;
    c.Receber = Estado.Receber;
    c.UFOrigem = UFOrigem;
    c.UFDestino = UFDestino;
    c.ContribuinteICMSCliente = ContribuinteICMSDoCliente;
    c.BaseICMSReduzidaLocal = BaseICMSReduzidaLocal;
    c.SemCreditoIPILocal = SemCreditoIPILocal;
    c.AliquotaSimplesLocal = AliquotaSimplesLocal;
    c.CalculaICMS = CalculaICMS;
    c.CalculaIPI = CalculaIPI;
    c.CalculaICMSST = CalculaICMSST;
    c.CalculaIBSCBS = CalculaIBSCBS;
    c.ICMSPorEstados = ICMSPorEstados;
    c.EmpresaSubstitutaTributaria = EmpresaSubstitutaTributaria;
    c.STVendaInterestadual = STVendaInterestadual;
    c.LetraIPINasEntradas = LetraIPINasEntradas;
    c.ClienteSemIPI = ClienteSemIPI;
    c.FornecedorSemIPI = FornecedorSemIPI;
    // Needs a payable document, type 23 or 30, and ICMSSTCTConfigurado, all together. A receivable
    // document of type 30 gives false even when it is configured.
    c.GeraICMSSTDeFrete = !Estado.Receber && (c.Tipo == 23 || c.Tipo == 30) && ICMSSTCTConfigurado;
    // The same parameter that PrepararTributos copied into EmpresaSubstitutaTributaria, but read
    // at the time of this call.
    c.SubstitutoTributario = p.SubstitutoTributario;
    c.CalcularICMSSTEntradasCM = Parametro("CalcularICMSSTEntradasCM").toUpper() == u"S";
    c.UsarServicoeMercadoria = p.UsarServicoeMercadoria;
    c.InformarCFOPNaContratacao = p.InformarCFOPNaContratacao;
    c.PersonalizacaoCliente12 = PersonalizacaoCliente12();
    c.PersonalizacaoCliente16 = PersonalizacaoCliente16();
    c.PersonalizacaoCliente20 = PersonalizacaoCliente20();
    c.PersonalizacaoCliente29 = PersonalizacaoCliente29();
    c.PersonalizacaoCliente31 = PersonalizacaoCliente31();
    c.PersonalizacaoCliente37 = PersonalizacaoCliente37();
    c.PersonalizacaoCliente38 = PersonalizacaoCliente38();
    const TGradeEdicao *grade = GradeDeItens();
    const QWidget *foco = QApplication::focusWidget();
    // True when the focus is on the grid or on a widget inside it, such as a cell's editor. The
    // result depends on the focus at the moment of the call, and focusWidget is null when no
    // widget of the application has it.
    c.GradeDeItensAtiva = grade && foco && (foco == grade || grade->isAncestorOf(foco));
    return c;
}

tributos::Cabecalho TEdicaoDocFinanceiro::CabecalhoDosTributos() const
{
    return CabecalhoDaLinha(TabelaEdicao, Estado.Receber);
}

// Copies the list, so the caller may change it without touching the cache. The dereference relies
// on LinhasDosItens never returning null.
std::vector<tributos::Item> TEdicaoDocFinanceiro::ItensDosTributos(db::Dataset &itens)
{
    return *LinhasDosItens(itens);
}

// Gives the items in row order, from the cache when the dataset, its Browse state and its revision
// all match. The vector is shared and const: a later reading builds a new one, and earlier holders
// keep theirs. A closed dataset gives an empty list, not a null pointer.
std::shared_ptr<const std::vector<tributos::Item>> TEdicaoDocFinanceiro::LinhasDosItens(db::Dataset &itens)
{
    // what was read stands while the rows stay as they were (a move changes nothing)
    if (ItensLidos.Conjunto == &itens && ItensLidos.Itens && itens.state() == db::DatasetState::Browse
        && itens.revision() == ItensLidos.Revisao)
        return ItensLidos.Itens;
    // Dropped before the new reading, so an exception or a closed dataset cannot leave an old list
    // behind. Conjunto and Revisao may stay as they are, because a null Itens already prevents a
    // match.
    ItensLidos.Itens.reset();
    auto r = std::make_shared<std::vector<tributos::Item>>();
    if (!itens.isActive())
        return r;
    // The clamp matters if the count is negative: -1 converted to size_t becomes the largest
    // value, and reserve would throw.
    r->reserve(std::size_t(std::max(0, itens.recordCount())));
    // The reader receives this flag's address and may set it during the walk. While it stays false
    // the rows are returned but not cached, since the revision of this dataset alone would not
    // tell when they are out of date.
    bool soDaLinha = false;
    const auto ler = LeitorDeItens(itens, Estado.Receber, &soDaLinha);
    ParaCadaLinha(itens, [&](db::Dataset &) { r->push_back(ler()); });
    // Checked after the walk, when the flag has its final value. The revision is also taken now,
    // so one that moved during the walk does not make the fresh list look old.
    if (soDaLinha && itens.state() == db::DatasetState::Browse) {
        ItensLidos.Conjunto = &itens;
        ItensLidos.Revisao = itens.revision();
        ItensLidos.Itens = r;
    }
    return r;
}

void TEdicaoDocFinanceiro::EscreverNoCabecalho(const tributos::Escritas &escritas)
{
    EscreverNaLinha(TabelaEdicao, escritas);
}

void TEdicaoDocFinanceiro::EscreverNoItem(db::Dataset &itens, const tributos::Escritas &escritas)
{
    EscreverNaLinha(itens, escritas);
}

// Matches porItem to the rows by position, so it must follow the order in which LinhasDosItens
// read them; both use ParaCadaLinha. For three rows and writes {A, empty, C}, the first and third
// are written and posted and the second is left alone. Rows beyond the end of porItem are left
// alone too.
void TEdicaoDocFinanceiro::EscreverNosItens(db::Dataset &itens, const std::vector<tributos::Escritas> &porItem)
{
    // a spread that changes no item leaves the rows, and the grid over them, where they are
    if (std::all_of(porItem.begin(), porItem.end(), [](const tributos::Escritas &e) { return e.empty(); })) {
        // An empty porItem also lands here, as all_of is true for an empty range. An item in edit
        // is still posted, so the early return does not leave it pending.
        if (itens.isEditing())
            itens.post();
        return;
    }
    std::size_t i = 0;
    ParaCadaLinha(itens, [&](db::Dataset &d) {
        if (i < porItem.size() && !porItem[i].empty()) {
            EscreverNoItem(d, porItem[i]);
            d.post();
        }
        // Advances on skipped rows as well; otherwise the writes after an empty entry would land
        // one row too early.
        ++i;
    });
}

// Finds the application code for the current item, or for the header alone when there is no item
// to read. The code is returned in every case, while the accompanying writes reach the item only
// if it was already being edited. Throws EErro when there is no database connection.
QString TEdicaoDocFinanceiro::BuscarAplicacao(db::Dataset *itens, bool usarItem)
{
    tributos::ConsultasNoBanco consultas = consultasDoEditor();
    // Stays empty when no row can be read, and the routine then receives a null item. Insert is
    // tested separately because a first item still being typed can belong to a dataset that counts
    // as empty.
    std::optional<tributos::Item> item;
    if (itens && itens->isActive() && !itens->isEmpty())
        item = ItemDaLinha(*itens, Estado.Receber);
    else if (itens && itens->state() == db::DatasetState::Insert)
        item = ItemDaLinha(*itens, Estado.Receber);
    // Taken before the search, so the routine and the write below go by the same answer.
    const bool emEdicao = itens && itens->isEditing();
    const tributos::Aplicacao a = tributos::BuscarAplicacao(ContextoDosTributos(), CabecalhoDosTributos(),
                                                            item ? &*item : nullptr, usarItem, emEdicao, consultas);
    // the write happens only on an item being edited: never put a browsing item into edit here
    if (itens && emEdicao && !a.Escritas.empty())
        EscreverNoItem(*itens, a.Escritas);
    return a.Codigo;
}

bool TEdicaoDocFinanceiro::TemDIFAL(bool exigirEmitenteNaoOptante)
{
    tributos::ConsultasNoBanco consultas = consultasDoEditor();
    return tributos::TemDIFAL(ContextoDosTributos(), CabecalhoDosTributos(), exigirEmitenteNaoOptante, consultas);
}

bool TEdicaoDocFinanceiro::EmitenteOptanteSimplesNacional()
{
    tributos::ConsultasNoBanco consultas = consultasDoEditor();
    return tributos::EmitenteOptanteSimplesNacional(ContextoDosTributos(), CabecalhoDosTributos(), consultas);
}

// Gives false when CalcularPIS is off or the header is closed. Otherwise the answer is yes unless
// something denies it: a receivable document asks the customer, a payable one asks the supplier,
// the local and the document itself.
bool TEdicaoDocFinanceiro::TemPISCOFINS()
{
    if (!Estado.Parametros.CalcularPIS || !TabelaEdicao.isActive())
        return false;
    if (Estado.Receber) {
        const QVariant cliente = Valor(TabelaEdicao, "CLIENTE");
        // Only "N" refuses, after trimming and upper-casing: " n " gives false, while a null or
        // blank value gives true.
        return PrimeiroValor(QStringLiteral("select RetemPISCOFINS from CLIENTE where CLIENTE=:C"), {cliente})
                   .toString()
                   .trimmed()
                   .toUpper()
               != u"N";
    }
    // only an explicit "N" denies the credit, as on the receivable side
    auto permite = [](const QVariant &v) { return v.toString().trimmed().toUpper() != u"N"; };
    const QVariant fornecedor = Valor(TabelaEdicao, "FORNECEDOR");
    const QString local = Texto(TabelaEdicao, "LOCAL").trimmed();
    // All three must allow it, and the tests stop at the first refusal, so a supplier marked "N"
    // spares the query on LOCAL. The last test is reversed: there "S" on the document is what
    // denies.
    return permite(PrimeiroValor(QStringLiteral("select \"Crédito PIS\" from FORNEC where FORNECEDOR=:F"), {fornecedor}))
           && permite(PrimeiroValor(QStringLiteral("select \"Crédito PIS\" from LOCAL where LOCAL=:L"), {local}))
           && Texto(TabelaEdicao, "PISCOFINSCumulativo").trimmed().toUpper() != u"S";
}

// Refreshes the members that ContextoDosTributos copies, so it has to run again after the local or
// a party changes. With the header closed it returns early and they keep their values.
void TEdicaoDocFinanceiro::CarregarUFsDoDocumento()
{
    if (!TabelaEdicao.isActive())
        return;
    const bool receber = Estado.Receber;
    const tributos::Cabecalho cabecalho = CabecalhoDosTributos();
    // A document without a local or its parties has no states: never the previous document's.
    tributos::UFsDoDocumento ufs;
    // Tested here because consultasDoEditor would throw. Without a connection the default ufs is
    // still assigned below, which clears the values of the document before.
    if (ModuloDados) {
        tributos::ConsultasNoBanco consultas = consultasDoEditor();
        ufs = tributos::CarregarUFsDoDocumento(Estado.TipoDocumento, receber, cabecalho, consultas);
    }
    UFOrigem = ufs.UFOrigem;
    UFDestino = ufs.UFDestino;
    ContribuinteICMSDoCliente = ufs.ContribuinteICMSCliente;
    BaseICMSReduzidaLocal = ufs.BaseICMSReduzidaLocal;
    SemCreditoIPILocal = ufs.SemCreditoIPILocal;
    AliquotaSimplesLocal = ufs.AliquotaSimplesLocal;
    // the person's IPI taxpayer flag comes with the person
    auto semIPI = [](const char *sql, const QVariant &pessoa) {
        // The meaning is inverted: ContribuinteIPI "N" makes the person exempt, so the result is
        // true. A blank value gives false, and a null person gives false without a query.
        return !pessoa.isNull() && PrimeiroValor(QString::fromLatin1(sql), {pessoa}).toString().trimmed().toUpper() == u"N";
    };
    // Only the flag for the document's own side is refreshed; the other keeps its value.
    if (receber)
        ClienteSemIPI = semIPI("select ContribuinteIPI from CLIENTE where CLIENTE=:C", cabecalho.CLIENTE);
    else
        FornecedorSemIPI = semIPI("select ContribuinteIPI from FORNEC where FORNECEDOR=:F", cabecalho.FORNECEDOR);
}
