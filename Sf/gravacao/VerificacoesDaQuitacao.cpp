// Steps 16 to 30 of the checks before saving: settlement, bar code, classification, accounting entries, transfers and purchase tolerances.
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/editor/AberturaDoDocumento.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Error.h"
#include "platform/ui/Modal.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTabWidget>

#include <cmath>
#include <memory>
#include <vector>

namespace sf {

namespace verificacoesdaquitacao {

using namespace leitura;

using sf::leitura::kTolerancia;

// What the steps keep between a load and a save of the editor.
class EstadoDaQuitacao : public QObject {
public:
    // The editor is the parent, so the state is destroyed with it. The object name set here is the
    // key EstadoDaQuitacaoDe searches by; if the two texts differed, each call would create
    // another, empty state.
    explicit EstadoDaQuitacao(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("EstadoDaQuitacao")); }
    bool LancamentosCarregados = false; // the entries were built once for the record shown
    // Line counts left by step 19 for steps 20 and 21. Zero stands both for no lines and for a
    // check that was refused before it finished counting.
    int Categorias = 0, CentrosDeCusto = 0;
    // The date tested against the closed accounting period, set by step 23 before a save or by
    // VerificarPeriodoFechadoDaExclusao before a deletion. It is left invalid when the deletion
    // check finds a document that is not posted to accounting.
    QDate DataReferencia;
    // What VerificarFechamentoContabil returned for the date above. It is cleared when a new
    // record is inserted and at the start of the deletion check, so it does not pass from one
    // document to the next.
    QString AutorizadorContabil;
    // The result of the last requisition check made by step 30, emptied at the start of that
    // check.
    QStringList RegistrosDePrioridade;
    // The lines of an entry the lines data set is not showing, read from the database.
    std::unique_ptr<db::Dataset> OutrasLinhasDaProvisao, OutrasLinhasDaQuitacao;
};

// Gives the editor's single state object, creating it on first use. The reference stays valid as
// long as the editor lives, so callers need not test it or free it.
EstadoDaQuitacao &EstadoDaQuitacaoDe(TEdicaoDocFinanceiro &e)
{
    auto *s = e.findChild<EstadoDaQuitacao *>(QStringLiteral("EstadoDaQuitacao"), Qt::FindDirectChildrenOnly);
    return s ? *s : *new EstadoDaQuitacao(&e);
}

bool Aberto(const db::Dataset *d) { return d && d->isActive(); }

// Can be called in any state: a data set that is only being browsed is left as it is. Editar below
// follows the same rule in the other direction and keeps an insert or edit already under way.
void Postar(db::Dataset &d)
{
    if (d.isEditing())
        d.post();
}

void Editar(db::Dataset &d)
{
    if (!d.isEditing())
        d.edit();
}

// A null or closed data set counts as having no lines, so callers may pass the result of Conjunto
// without testing it first.
int ContarLinhas(db::Dataset *d)
{
    if (!Aberto(d))
        return 0;
    int n = 0;
    ParaCadaLinha(*d, [&n](db::Dataset &) { ++n; });
    return n;
}

// Gives 0 for a null or closed data set, as ContarLinhas does. The sum is not rounded, which is
// why callers compare it within kTolerancia instead of for equality.
double Somar(db::Dataset *d, const QString &coluna)
{
    double soma = 0;
    if (Aberto(d))
        ParaCadaLinha(*d, [&](db::Dataset &l) { soma += Numero(l, coluna); });
    return soma;
}

db::Dataset *Categorias(TEdicaoDocFinanceiro &e) { return e.Conjunto(QStringLiteral("qryDocpagev")); }
db::Dataset *CentrosDeCusto(TEdicaoDocFinanceiro &e) { return e.Conjunto(QStringLiteral("qryDocpagcc")); }

// Lines are required where the document is settled: the kinds with a settlement area.
bool ComAreaDeQuitacao(const TEdicaoDocFinanceiro &e)
{
    return e.Financeiro() && e.TipoDocumento() != 41 && !TiposDePrevisao.Contem(e.TipoDocumento());
}

// Categories and cost centres go through the same routines. The CONTACC column tells them apart,
// because a cost-centre line may carry CONTAEV as well.
bool SaoCentrosDeCusto(const db::Dataset &linhas) { return linhas.findField(QStringLiteral("CONTACC")) != nullptr; }

// The counterpart of the document: the customer on the receivable side, the supplier on the other.
QVariant Contraparte(const TEdicaoDocFinanceiro &e)
{
    return Valor(e.TabelaEdicao, e.Receber() ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
}

// Whether the counterpart's provision is posted: unless its registration says "N". A return of
// goods (kind 20) reads the supplier's side.
bool ContraparteContabilizaProvisao(TEdicaoDocFinanceiro &e)
{
    const QVariant numero = Contraparte(e);
    // Without a counterpart number there is no registration to consult, and the provision counts
    // as posted. The same holds below when the number has no row in the table.
    if (numero.isNull() || numero.toInt() < 1)
        return true;
    const bool cliente = e.Receber() && e.TipoDocumento() != 20;
    const auto d = Consulta(cliente ? QString::fromUtf8("select \"Contabilizar Provisão\" from CLIENTE where CLIENTE=:N")
                                    : QString::fromUtf8("select \"Contabilizar Provisão\" from FORNEC where FORNECEDOR=:N"),
                            {numero});
    return d->isEmpty() || d->field(0).asString().trimmed() != u"N";
}

double TributosFederaisRetidos(const TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    return Numero(m, QStringLiteral("CSLLRetida")) + Numero(m, QStringLiteral("COFINSRetida")) + Numero(m, QStringLiteral("PISRetido"));
}

double ValorPISCOFINSAContabilizar(const TEdicaoDocFinanceiro &e)
{
    // With the parameter off the two taxes are left out of the provision's expected total,
    // whatever the document carries.
    if (!e.Estado.Parametros.ContabilizarPISCOFINS)
        return 0;
    return Numero(e.TabelaEdicao, QStringLiteral("PIS")) + Numero(e.TabelaEdicao, QStringLiteral("COFINS"));
}

// These texts are matched against the Tipo column of the entry headers and passed on when an entry
// is rebuilt, so accents and spelling are part of the key.
const QString TipoProvisao = QString::fromUtf8("Provisão");
const QString TipoQuitacao = QString::fromUtf8("Quitação");

// The lines of the document's entry of a type. The lines data set shows the lines of the header
// it stands on (lines typed before there is any header belong to the provision, built first);
// another entry's lines are read from the database. Null when the document has no such entry.
db::Dataset *LinhasDoLancamento(TEdicaoDocFinanceiro &e, const QString &tipo)
{
    // There are three outcomes: the data set shown in the grid, a separate query held by the
    // editor's state, or null. The caller never owns the pointer. One that came from the query
    // lasts only until the next lookup of the same type, which replaces the data set.
    db::Dataset *cabecalhos = e.Conjunto(QStringLiteral("qryLcba2hdr"));
    db::Dataset *linhas = e.Conjunto(QStringLiteral("qryLcba2"));
    if (!Aberto(cabecalhos))
        return nullptr;
    const bool semCabecalho = cabecalhos->isEmpty();
    if (Aberto(linhas)) {
        // With no header at all, the typed lines answer for the provision only, so a request for
        // the settlement falls through to the null below. With a header, its own type decides,
        // ignoring case and outer spaces.
        if (semCabecalho ? tipo == TipoProvisao : Texto(*cabecalhos, QStringLiteral("Tipo")).trimmed().compare(tipo, Qt::CaseInsensitive) == 0)
            return linhas;
    }
    if (semCabecalho)
        return nullptr;
    // Looked up without moving the headers, which would reload the lines shown.
    const QVariant numlct = cabecalhos->lookup(QStringLiteral("Tipo"), tipo, QStringLiteral("NUMLCT"));
    // No header of this type exists. A caller reads the null as "no entry" and may then build one
    // or look for a pending one.
    if (numlct.isNull())
        return nullptr;
    EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // Each type has its own holder, so reading the settlement's lines does not destroy the
    // provision's lines a caller may still be using.
    std::unique_ptr<db::Dataset> &outras = tipo == TipoProvisao ? s.OutrasLinhasDaProvisao : s.OutrasLinhasDaQuitacao;
    outras = Consulta(QStringLiteral("select * from LCBA2 where A02_NUMLCT=:N"), {numlct});
    return outras.get();
}

bool TemLinhasOuInclui(db::Dataset *linhas)
{
    // A row still being inserted counts as a line even if nothing has been posted, so an entry the
    // operator has begun to type is not taken for a missing one and rebuilt over.
    return linhas && (linhas->state() == db::DatasetState::Insert || !linhas->isEmpty());
}

void RefazerLancamentos(TEdicaoDocFinanceiro &e, const QString &tipo) { RefazerLancamentoDoDocumento(e, tipo); }

VerificacaoDePrioridadeDeRequisicao &PrioridadeDeRequisicao()
{
    // One function shared by all editors of the process, installed through
    // DefinirVerificacaoDePrioridadeDeRequisicao. While none is installed the value tests false
    // and the priority check does nothing.
    static VerificacaoDePrioridadeDeRequisicao verificacao;
    return verificacao;
}

// An output that follows consumption requisitions waits for the older open ones. Without
// RequisicaoSaidaConsumo outputs follow none.
void VerificarPrioridadeRequisicao(TEdicaoDocFinanceiro &e)
{
    EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // Cleared before the early return, so a list from an earlier save cannot survive when the
    // check is switched off.
    s.RegistrosDePrioridade.clear();
    if (Parametro("RequisicaoSaidaConsumo") != u"S" || !PrioridadeDeRequisicao())
        return;
    s.RegistrosDePrioridade = PrioridadeDeRequisicao()(e);
}

// Another payable with the same bar code, or none.
struct CodigoRepetido {
    bool Existe = false;
    QString Numint, Fornecedor, Nome;
};

CodigoRepetido BuscarCodBarras(TEdicaoDocFinanceiro &e, const QString &codigo)
{
    // A document not yet saved has no number. It is replaced by 0 because in SQL a comparison with
    // null is never true, and the query would then find no repeated code at all.
    const QVariant numint = Valor(e.TabelaEdicao, QStringLiteral("NUMINT"));
    const auto d = Consulta(QStringLiteral("select docpag.numint, docpag.fornecedor, cadastro.nomecad, docpag.valor from docpag\n"
                                           "left join cadastro on cadastro.numcad=docpag.fornecedor\n"
                                           "where docpag.codbarras=:CODBARRAS and docpag.numint<>:NUMINT"),
                            {codigo, numint.isNull() ? QVariant(0) : numint});
    CodigoRepetido r;
    if (d->isEmpty())
        return r;
    // Only the first row is reported; when several documents share the code, the query sets no
    // order among them.
    r.Existe = true;
    r.Numint = d->field(0).asString();
    r.Fornecedor = d->field(1).asString();
    r.Nome = d->field(2).asString();
    return r;
}

QString TextoDoRepetido(const CodigoRepetido &r)
{
    return QStringLiteral("O documento número interno ") + r.Numint + QStringLiteral(", pertencente ao fornecedor nº ") + r.Fornecedor
           + QStringLiteral(" - ") + r.Nome + QStringLiteral(", possui código de barras igual ao informado neste documento");
}

const QString PerguntaDosVinculos = QStringLiteral(
    "Usando múltiplos centros de custos com múltiplas categorias, a distribuição dos valores relativos nos relatórios gerenciais será "
    "proporcional, o que geralmente não corresponde à realidade. Você quer voltar e informar os vínculos ?");

QString TextoDoErro(const std::exception &erro)
{
    // EErro carries its text as a QString and is read directly; other exceptions offer only
    // what(), whose bytes are taken as UTF-8.
    if (const auto *e = dynamic_cast<const EErro *>(&erro))
        return e->Mensagem();
    return QString::fromUtf8(erro.what());
}

} // namespace verificacoesdaquitacao

using namespace verificacoesdaquitacao;

// The accounting date of the provision: competence, entry or exit date by the company's rules,
// else the issue date.
QDate DataContabilProvisao(const TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    const auto data = [&m](const char *coluna) {
        // A missing column and a null field both give an invalid date, so the rules below simply
        // move on to the next one.
        const db::Field *f = CampoDe(m, QString::fromUtf8(coluna));
        return f && !f->isNull() ? f->asDateTime().date() : QDate();
    };
    const auto sim = [](const char *parametro, const char16_t *valor) {
        return Parametro(parametro).compare(QStringView(valor), Qt::CaseInsensitive) == 0;
    };
    // The rules are tried from top to bottom and the first with a valid date wins. Competence
    // comes first, but needs the flag, the parameter and a filled date together; a document with
    // DATACOMP empty goes on to the entry and exit dates.
    if (e.Estado.Parametros.UsarDataDeCompetencia && sim("ContabilizarPorCompetência", u"S") && data("DATACOMP").isValid())
        return data("DATACOMP");
    const bool entrada = sim("DataContabilProvEntrada", u"Ent");
    if (!e.Receber() && entrada && data("DATENT").isValid())
        return data("DATENT");
    // Kind 19 uses the exit date under the same parameter that gives payables the entry date.
    if (e.TipoDocumento() == 19 && entrada && data("DATSAI").isValid())
        return data("DATSAI");
    // Kind 4 takes its entry date even when the parameter is not "Ent". A payable with the
    // parameter on has already returned above.
    if (e.TipoDocumento() == 4 && data("DATENT").isValid())
        return data("DATENT");
    // The last resort may itself be invalid, when DATAEMI is empty.
    return data("DATAEMI");
}


// --- The routines.

void MarcarParcelasPendentes(TEdicaoDocFinanceiro &e)
{
    db::Dataset *parcelas = e.Vencimentos();
    // Applies only to a document being inserted; instalments of a stored document keep the
    // situation they have, blank or not.
    if (e.TabelaEdicao.state() != db::DatasetState::Insert || !Aberto(parcelas))
        return;
    ParaCadaLinha(*parcelas, [](db::Dataset &p) {
        // A situation already chosen is respected, so an instalment marked "A" is still counted
        // later by TotalParcelasBaixadasPorAdiantamento.
        if (Texto(p, QStringLiteral("SITPGTO")).trimmed().isEmpty()) {
            p.edit();
            p.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
            p.post();
        }
    });
}

void AtualizarLancamentoBancario(TEdicaoDocFinanceiro &e)
{
    db::Dataset *diario = e.Conjunto(QStringLiteral("qryDiario"));
    if (!Aberto(diario) || diario->isEmpty())
        return;
    db::Dataset &m = e.TabelaEdicao;
    // A row still being typed is posted first, so that the bank document code is read from a
    // finished row and the removal or new edit below starts from it.
    Postar(*diario);
    // The payment forms of the entry are rows of their own, kept by its number.
    const QVariant numlan = Valor(*diario, QStringLiteral("NUMLAN"));
    const bool formas = Parametro("UsarFormaDeQuitação") == u"S";
    // Forms are counted only when the parameter is on and the entry has a number. Zero therefore
    // also means "not in use", and the later tests for exactly one form then fail.
    const int quantasFormas = formas && !numlan.isNull()
                                  ? PrimeiroValor(QString::fromUtf8("select count(*) from \"FormaDeQuitação\" where NUMLANBCO=:N"), {numlan}).toInt()
                                  : 0;
    if (Texto(*diario, QStringLiteral("CODDOC")).trimmed().isEmpty()) {
        // An entry paid in one form stands without a bank document.
        if (quantasFormas == 1)
            return;
        // Without a bank document there is no bank entry, nor forms of it.
        if (!numlan.isNull()) {
            db::Params q;
            q.add(db::Param(QStringLiteral("N"))).setValue(numlan);
            ModuloDados->Empresa.execute(QString::fromUtf8("delete from \"FormaDeQuitação\" where NUMLANBCO = :N"), q);
        }
        // The order matters: payment forms first, then the entry's categories, then the entry
        // itself, so nothing is left pointing to a row that is gone.
        if (db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDiaevent")); Aberto(categorias)) {
            Postar(*categorias);
            while (!categorias->isEmpty()) {
                // Each removal shortens the data set, so the loop returns to the first row until
                // none is left instead of stepping forward.
                categorias->first();
                categorias->remove();
            }
        }
        diario->remove();
        // The document must also forget the entry's number. The master is put in edit state if it
        // is not there already, and is left unposted for the caller.
        Editar(m);
        m.fieldByName(QStringLiteral("NUMLANBCO")).clear();
        return;
    }
    diario->edit();
    // An entry whose TICADO is "S" keeps its date; only the other ones follow the payment date.
    // The amount below is updated in both cases.
    if (Texto(*diario, QStringLiteral("TICADO")).trimmed() != u"S")
        diario->fieldByName(QStringLiteral("DATALAN")).setValue(Valor(m, QStringLiteral("DATAPGTO")));
    diario->fieldByName(QStringLiteral("VALOR")).setValue(Valor(m, QStringLiteral("VALORPAGO")));
    const QVariant contraparte = Contraparte(e);
    if (!contraparte.isNull()) {
        const auto cadastro = Consulta(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD=:N"), {contraparte});
        // The name is cut at 60 characters before it goes into the field. Without a counterpart or
        // a registration the payee already there is kept.
        if (!cadastro->isEmpty())
            diario->fieldByName(QStringLiteral("FAVORECIDO")).setValue(cadastro->field(0).asString().left(60));
    }
    // An account already on the entry wins over the document's, which only fills a blank.
    if (Texto(*diario, QStringLiteral("CODCONTA")).trimmed().isEmpty())
        diario->fieldByName(QStringLiteral("CODCONTA")).setValue(Valor(m, QStringLiteral("CODCONTA")));
    // Money comes in on a receivable and goes out on a payable.
    diario->fieldByName(QStringLiteral("D_C")).setValue(e.Receber() ? QStringLiteral("E") : QStringLiteral("S"));
    diario->post();
    // One form takes the whole payment; several were split by the operator and stay as typed.
    if (quantasFormas == 1) {
        db::Params q;
        q.add(db::Param(QStringLiteral("V"))).setValue(Valor(m, QStringLiteral("VALORPAGO")));
        q.add(db::Param(QStringLiteral("N"))).setValue(numlan);
        ModuloDados->Empresa.execute(QString::fromUtf8("update \"FormaDeQuitação\" set Valor = :V where NUMLANBCO = :N"), q);
    }
}

void ValidarParcelas(TEdicaoDocFinanceiro &e, db::Dataset *parcelas)
{
    const db::Dataset &m = e.TabelaEdicao;
    // Zero turns the minimum term off. That happens for receivables, for a parameter of zero or
    // less, and for an operator whose registration allows shorter terms with "S".
    int minimo = int(ParametroNumero("PrazoMinimoVencimentos"));
    if (e.Receber() || minimo <= 0)
        minimo = 0;
    else if (ModuloDados) {
        const auto operador = Consulta(QStringLiteral("select PodeLancarVencimentosAbaixoDoMininimo from OPERADOR where NOME=:NOME"),
                                       {ModuloDados->ObterNomeOperador()});
        if (!operador->isEmpty() && operador->field(0).asString().trimmed() == u"S")
            minimo = 0;
    }
    const double valorDoDocumento = Numero(m, QStringLiteral("VALORLCTO"));
    // The document row itself holds one instalment in VALOR; the data set holds the others. A
    // document of 300 may have 100 on its own row and two lines of 100.
    const double soma = Numero(m, QStringLiteral("VALOR")) + Somar(parcelas, QStringLiteral("VALOR"));
    if (std::abs(soma - valorDoDocumento) > kTolerancia)
        Recusar(QStringLiteral("Soma dos valores das parcelas é: ") + Moeda(soma) + QStringLiteral(" não confere com o valor total do documento: ")
                + Moeda(valorDoDocumento));
    // The sum above is checked for all callers; only the term check depends on the minimum.
    if (minimo <= 0)
        return;
    const db::Field *inclusao = CampoDe(m, QStringLiteral("DATAINC"));
    // Terms are counted from the day the document was included, so editing it later does not
    // shorten them. Without that date the server's date is used.
    const QDate referencia = inclusao && !inclusao->isNull() ? inclusao->asDateTime().date() : ModuloDados->ObterDataServidor();
    bool cedo = false;
    const auto conferir = [&](const db::Dataset &d) {
        const db::Field *f = CampoDe(d, QStringLiteral("DATAVENC"));
        // Exactly the minimum is accepted. With a minimum of 5, a due date 4 days after the
        // reference sets the flag and one 5 days after does not. An empty due date is skipped.
        if (f && !f->isNull() && referencia.daysTo(f->asDateTime().date()) < minimo)
            cedo = true;
    };
    // The due date on the document row is tested like those of the lines, since it belongs to the
    // first instalment.
    conferir(m);
    if (Aberto(parcelas))
        ParaCadaLinha(*parcelas, conferir);
    if (cedo)
        Recusar(QStringLiteral("Os vencimentos devem obedecer o parâmetro do sistema e ser pelo menos %1 dias após a data da emissão. "
                               "Favor verificar os vencimentos.")
                    .arg(minimo));
}

double TotalParcelasBaixadasPorAdiantamento(TEdicaoDocFinanceiro &e)
{
    // The advance kinds return 0 even when their instalments carry "A", so an advance does not add
    // itself to its own provision.
    if (!e.Estado.Parametros.UsarAdiantamento || TiposDeAdiantamento.Contem(e.TipoDocumento()))
        return 0;
    double soma = 0;
    if (db::Dataset *parcelas = e.Vencimentos(); Aberto(parcelas))
        ParaCadaLinha(*parcelas, [&soma](db::Dataset &p) {
            // Step 23 adds this sum to the net value when it checks the provision's total.
            if (Texto(p, QStringLiteral("SITPGTO")).trimmed() == u"A")
                soma += Numero(p, QStringLiteral("VALOR"));
        });
    return soma;
}

void RatearValorPrevisto(double total, db::Dataset &linhas, double totalPrevisto)
{
    if (!linhas.isActive() || linhas.isEmpty())
        return;
    // With a total of zero there is no proportion to follow: the ratio becomes 0, each line gets
    // 0, and the whole forecast falls to the last line through the difference below.
    const double razao = total > kTolerancia ? totalPrevisto / total : 0.0;
    double soma = 0;
    ParaCadaLinha(linhas, [&](db::Dataset &l) {
        const double previsto = Arredondar(Numero(l, QStringLiteral("VALOR")) * razao);
        l.edit();
        l.fieldByName(QStringLiteral("VALPREV")).setValue(previsto);
        l.post();
        soma += previsto;
    });
    // The cents lost in rounding go to the last line. A forecast of 100 over three lines of 10,
    // with a total of 30, gives 33.33 three times; the missing 0.01 makes the last one 33.34.
    const double diferenca = totalPrevisto - soma;
    if (!NaoZero(diferenca))
        return;
    // Correcting the last line moves the cursor, so the position is kept and restored if it is
    // still valid.
    const db::Bookmark marca = linhas.bookmark();
    linhas.last();
    linhas.edit();
    linhas.fieldByName(QStringLiteral("VALPREV")).setValue(Numero(linhas, QStringLiteral("VALPREV")) + diferenca);
    linhas.post();
    if (marca && linhas.bookmarkValid(marca))
        linhas.gotoBookmark(marca);
}

void RecalcularClassificacao(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    // VALORLCTO is the target; the items total stands in when it is zero.
    const double total = NaoZero(Numero(m, QStringLiteral("VALORLCTO"))) ? Numero(m, QStringLiteral("VALORLCTO"))
                                                                           : Numero(m, QStringLiteral("TOTITENS"));
    for (db::Dataset *linhas : {Categorias(e), CentrosDeCusto(e)}) {
        if (!Aberto(linhas) || linhas->isEmpty())
            continue;
        const double atual = Somar(linhas, QStringLiteral("VALOR"));
        // Lines that add up to zero give no shares to keep, and dividing by that sum would fail.
        // They stay as they are, for step 19 to judge.
        if (!NaoZero(atual))
            continue;
        // Each line keeps its share; the rounding goes to the last one.
        double soma = 0;
        ParaCadaLinha(*linhas, [&](db::Dataset &l) {
            // Lines of 30 and 70 under a new total of 200 become 60 and 140. Each amount is
            // rounded on its own, which is why the sum may miss the total by a few cents.
            const double v = Arredondar(Numero(l, QStringLiteral("VALOR")) * total / atual);
            l.edit();
            l.fieldByName(QStringLiteral("VALOR")).setValue(v);
            l.post();
            soma += v;
        });
        if (NaoZero(total - soma)) {
            const db::Bookmark marca = linhas->bookmark();
            linhas->last();
            linhas->edit();
            linhas->fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(Numero(*linhas, QStringLiteral("VALOR")) + total - soma));
            linhas->post();
            if (marca && linhas->bookmarkValid(marca))
                linhas->gotoBookmark(marca);
        }
    }
}

bool EhDestinoDeFatura(TEdicaoDocFinanceiro &e)
{
    // the stored row decides: a record not yet saved is no fatura's billing document, whatever it carries
    const QVariant numint = Valor(e.TabelaEdicao, QStringLiteral("NUMINT"));
    if (numint.isNull())
        return false;
    const QString tabela = e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // The same placeholder appears twice, so the second gives DOCRECOF or DOCPAGOF. A document
    // qualifies when it carries a FATURA above zero and has no row of its own in that second
    // table.
    return !Consulta(QStringLiteral("select d.NUMINT from %1 d left outer join %1OF o on o.NUMINT = d.NUMINT "
                                    "where d.NUMINT = :N and o.NUMINT is null and coalesce(d.FATURA, 0) > 0")
                         .arg(tabela),
                     {numint})
                ->isEmpty();
}

int ValidarClassificacao(TEdicaoDocFinanceiro &e, db::Dataset *linhas)
{
    // For these kinds the lines must add up to the items total; for the others, to VALORLCTO.
    static constexpr ConjuntoDeTipos TiposPeloTotalDosItens{10, 11, 12, 13, 16, 18, 31, 32, 45, 46};
    const bool centros = linhas && SaoCentrosDeCusto(*linhas);
    const db::Dataset &m = e.TabelaEdicao;
    const int tipo = e.TipoDocumento();
    const double base = Numero(m, TiposPeloTotalDosItens.Contem(tipo) ? QStringLiteral("TOTITENS") : QStringLiteral("VALORLCTO"));
    const int quantidade = ContarLinhas(linhas);
    if (quantidade > 0) {
        double soma = 0;
        ParaCadaLinha(*linhas, [&](db::Dataset &l) {
            const double v = Numero(l, QStringLiteral("VALOR"));
            // Each line needs a positive amount of its own, so a zero or a negative one is refused
            // even when the total would match.
            if (v <= kTolerancia)
                Recusar(centros ? QStringLiteral("Um dos centros de custos informados está com valor inválido")
                                : QStringLiteral("Uma das categorias informadas está com valor inválido"));
            soma += v;
        });
        if (std::abs(soma - base) > kTolerancia)
            Recusar(centros ? QStringLiteral("Valor total da classificação por centro de custo não confere com o valor do documento")
                            : QStringLiteral("Valor total da classificação por categoria não confere com o valor do documento"));
        return quantidade;
    }
    // An empty classification is refused only where lines are required. Kind 13 joins the rule
    // through a parameter, except for a direct output, and a document that a fatura produced is
    // exempt. In the remaining cases the result is 0.
    const bool exigida = ComAreaDeQuitacao(e)
                         || (tipo == 13 && Parametro("ObrigaInformarClassificacaoSaidas") == u"S"
                             && Texto(m, QStringLiteral("SaidaDireta")).trimmed() != u"S");
    if (exigida && !EhDestinoDeFatura(e))
        Recusar(centros ? QStringLiteral("Você deve distribuir os centros de custos") : QStringLiteral("Você deve distribuir as categorias"));
    return 0;
}

void RatearPorTabelaCategoria(TEdicaoDocFinanceiro &e, db::Dataset &centros, db::Dataset &categorias)
{
    struct Parte {
        QVariant Centro;
        double Percentual;
    };
    // The old cost-centre lines are the source of the proportions and are then replaced.
    // Everything needed from them is copied to memory first, and the zero total is refused before
    // any line is deleted.
    const double total = Somar(&centros, QStringLiteral("VALOR"));
    if (total < kTolerancia)
        Recusar(QStringLiteral("Valor total dos centros de custos deve ser maior que zero para montagem do vínculo proporcional com as "
                               "categorias"));
    std::vector<Parte> partes;
    ParaCadaLinha(centros, [&](db::Dataset &l) {
        // Each part is a percentage of the centres' total: lines of 30 and 90 become 25 and 75. A
        // centre that appears on two lines stays as two parts.
        partes.push_back({Valor(l, QStringLiteral("CONTACC")), Numero(l, QStringLiteral("VALOR")) / total * 100.0});
    });
    struct Categoria {
        QVariant Conta;
        double Valor;
    };
    std::vector<Categoria> lista;
    ParaCadaLinha(categorias, [&](db::Dataset &l) { lista.push_back({Valor(l, QStringLiteral("CONTAEV")), Numero(l, QStringLiteral("VALOR"))}); });
    // From here on the original distribution exists only in the vectors above.
    while (!centros.isEmpty()) {
        centros.first();
        centros.remove();
    }
    const QVariant numint = Valor(e.TabelaEdicao, QStringLiteral("NUMINT"));
    // Writes one line for each pair of category and part, so 2 categories and 3 parts give 6
    // lines, each linked to its category through CONTAEV.
    for (const Categoria &c : lista) {
        double soma = 0;
        for (size_t i = 0; i < partes.size(); ++i) {
            // The last part takes what the rounding left of the category.
            const double v = i + 1 == partes.size() ? Arredondar(c.Valor - soma) : Arredondar(c.Valor * partes[i].Percentual / 100.0);
            // Tracking the amount already given is what makes the parts close: 100 over three
            // equal parts gives 33.33, 33.33 and then 100 - 66.66 = 33.34.
            soma += v;
            centros.append();
            // A document not yet saved has no number to write, so NUMDOC is left alone.
            if (!numint.isNull())
                centros.fieldByName(QStringLiteral("NUMDOC")).setValue(numint);
            centros.fieldByName(QStringLiteral("CONTACC")).setValue(partes[i].Centro);
            centros.fieldByName(QStringLiteral("VALOR")).setValue(v);
            centros.fieldByName(QStringLiteral("CONTAEV")).setValue(c.Conta);
            centros.post();
        }
    }
}

void AlternarAbaClassificacao(TEdicaoDocFinanceiro &e)
{
    QWidget *aba = e.Estado.ClassificacaoPorCategoria ? e.tbsCategoria : e.tbsClassificacao;
    // The page is selected only if it is currently in the tab widget.
    if (e.pgcInfo && aba && e.pgcInfo->indexOf(aba) >= 0)
        e.pgcInfo->setCurrentWidget(aba);
}

QDate DataReferenciaDoDocumento(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    const auto data = [&m](const char *coluna) {
        const db::Field *f = CampoDe(m, QString::fromUtf8(coluna));
        return f && !f->isNull() ? f->asDateTime().date() : QDate();
    };
    // The situation, the payment date, the situation date and the provision's accounting date are
    // handed over together; DefinirDataReferencia picks among them.
    return DefinirDataReferencia(Texto(m, QStringLiteral("SITPGTO")).trimmed(), data("DATAPGTO"), data("DATASIT"),
                                 DataContabilProvisao(e));
}

void VerificarPeriodoFechadoDaExclusao(TEdicaoDocFinanceiro &e)
{
    EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // Both values are reset before the early return, so a document that is not posted to
    // accounting leaves no date or authoriser of an earlier check behind.
    s.DataReferencia = {};
    s.AutorizadorContabil.clear();
    if (!e.Estado.ContabilizaDocumento())
        return;
    s.DataReferencia = DataReferenciaDoDocumento(e);
    // The same guard as step 23 uses before a save, here without building or checking entries.
    s.AutorizadorContabil = VerificarFechamentoContabil(s.DataReferencia);
}

QDate DataReferencia(TEdicaoDocFinanceiro &e) { return EstadoDaQuitacaoDe(e).DataReferencia; }
QString AutorizadorContabil(TEdicaoDocFinanceiro &e) { return EstadoDaQuitacaoDe(e).AutorizadorContabil; }
QStringList RegistrosDePrioridadeDeRequisicao(TEdicaoDocFinanceiro &e) { return EstadoDaQuitacaoDe(e).RegistrosDePrioridade; }

void DefinirVerificacaoDePrioridadeDeRequisicao(VerificacaoDePrioridadeDeRequisicao verificacao)
{
    PrioridadeDeRequisicao() = std::move(verificacao);
}

// --- The steps.

void PrepararVerificacoesDaQuitacao(TEdicaoDocFinanceiro &e)
{
    // Creates the state now, before any data event can ask for it.
    EstadoDaQuitacaoDe(e);
    // The handlers live in the data set, so they hold a guarded pointer that becomes null once the
    // editor is destroyed.
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // An existing document comes with its entries; a new one has them built at its first save.
    e.TabelaEdicao.afterOpen.chain([editor](db::Dataset &d) {
        if (editor)
            EstadoDaQuitacaoDe(*editor).LancamentosCarregados = !d.isEmpty();
    });
    e.TabelaEdicao.afterInsert.chain([editor](db::Dataset &) {
        if (editor) {
            EstadoDaQuitacao &s = EstadoDaQuitacaoDe(*editor);
            // under switch 17 the requisitions and their returns post no entries of their own
            const int tipo = editor->TipoDocumento();
            // Counting the entries as loaded keeps step 23 from building them merely because the
            // record is new.
            s.LancamentosCarregados = PersonalizacaoCliente17() && (tipo == 10 || tipo == 16);
            s.AutorizadorContabil.clear();
        }
    });
}

bool LancamentosCarregados(TEdicaoDocFinanceiro &e) { return EstadoDaQuitacaoDe(e).LancamentosCarregados; }
void MarcarLancamentosCarregados(TEdicaoDocFinanceiro &e) { EstadoDaQuitacaoDe(e).LancamentosCarregados = true; }

void LancamentosAoMostrarContabilizacao(TEdicaoDocFinanceiro &e)
{
    if (!e.IntegracaoContabil)
        return;
    EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // Step 23 sets the same flag, so whichever comes first, the tab or the save, does the building
    // and the other finds it done.
    if (s.LancamentosCarregados)
        return;
    if (!TemLinhasOuInclui(LinhasDoLancamento(e, TipoProvisao)))
        RefazerLancamentos(e, TipoProvisao);
    // The provision is handled before the settlement because lines without a header belong to it;
    // each is built only if it has no lines yet.
    if (!TemLinhasOuInclui(LinhasDoLancamento(e, TipoQuitacao)))
        RefazerLancamentos(e, TipoQuitacao);
    // once per document: entries the operator deletes afterwards stay deleted
    s.LancamentosCarregados = true;
}

// Classification recalculated when categories come from the items and no cost centre is set.
void Passo16(TEdicaoDocFinanceiro &e)
{
    static constexpr ConjuntoDeTipos TiposSemRecalculo{9, 11, 12, 15, 16};
    if (!e.Estado.Parametros.UsarCategoriaPorItem)
        return;
    db::Dataset *centros = CentrosDeCusto(e);
    // Cost-centre lines already entered keep both classifications as typed.
    if (ContarLinhas(centros) > 0)
        return;
    if (PersonalizacaoCliente12() && TiposSemRecalculo.Contem(e.TipoDocumento()))
        return;
    // Runs ahead of step 19, which compares the sums with the document, so a total changed by the
    // items does not cause a refusal there.
    RecalcularClassificacao(e);
}

// The bank entry of the settlement: its bank document and account.
void Passo17(TEdicaoDocFinanceiro &e)
{
    const QString modo = e.Estado.Parametros.LANCARBCO.trimmed().toUpper();
    const db::Dataset &m = e.TabelaEdicao;
    // Applies only to a document settled with an amount, under mode "S" or "O". Below, "O" turns a
    // missing detail into a refusal, while "S" lets the operator confirm a settlement without a
    // bank entry.
    if ((modo != u"S" && modo != u"O") || !NaoZero(Numero(m, QStringLiteral("VALOR"))) || Texto(m, QStringLiteral("SITPGTO")).trimmed() != u"Q")
        return;
    const bool obrigatorio = modo == u"O";
    if (!e.edtCodCheque || e.edtCodCheque->text().trimmed().isEmpty()) {
        if (obrigatorio)
            Recusar(QStringLiteral("Código do documento bancário deve ser preenchido na quitação"));
        PerguntarOuDesistir(QStringLiteral("O código do documento bancário não foi informado na quitação, portanto nenhum lançamento "
                                           "bancário será efetuado. Você confirma a quitação sem lançamento bancário?"));
        // Without a document code there will be no bank entry, so asking about the account as well
        // would be pointless.
        return;
    }
    const db::Field *conta = CampoDe(m, QStringLiteral("CODCONTA"));
    db::Dataset *diario = e.Conjunto(QStringLiteral("qryDiario"));
    // An account already on the bank entry is enough; the document's own field may then stay
    // empty.
    const bool contaDoLancamento = Aberto(diario) && !diario->isEmpty() && !Nulo(*diario, QStringLiteral("CODCONTA"));
    // A read-only account field is not demanded, since the operator could not fill it in.
    if (conta && conta->isNull() && !conta->readOnly() && !contaDoLancamento) {
        if (obrigatorio)
            Recusar(QStringLiteral("Campo '") + conta->displayLabel() + QStringLiteral("' deve ser preenchido"));
        PerguntarOuDesistir(QStringLiteral("A conta bancária movimentada na quitação não foi informada, portanto nenhum lançamento bancário "
                                           "será efetuado. Você confirma a quitação sem lançamento bancário?"));
    }
}

// A typed bar code: its value against the document's and other payables with the same code.
void Passo18(TEdicaoDocFinanceiro &e)
{
    const QString modo = e.Estado.Parametros.LANCARBCO.trimmed().toUpper();
    const db::Dataset &m = e.TabelaEdicao;
    const QString codigo = Texto(m, QStringLiteral("CODBARRAS")).trimmed();
    if (e.Receber() || (modo != u"S" && modo != u"O") || codigo.isEmpty())
        return;
    const double valorDoCodigo = ValorDoCodigoDeBarras(codigo, Texto(m, QStringLiteral("TipoCodigoDeBarras")).trimmed(),
                                                       Texto(m, QStringLiteral("CodBarraDigitado")).trimmed());
    const bool p17 = PersonalizacaoCliente17();
    double valorDoDocumento = Numero(m, QStringLiteral("VALOR"));
    const double retencoes = TributosFederaisRetidos(e);
    // Under this switch the bill is expected net of federal retentions: a document of 1000 with
    // 46.50 retained must have a code worth 953.50.
    if (p17 && retencoes > kTolerancia)
        valorDoDocumento -= retencoes;
    const QString textoDoValor = QStringLiteral("Valor do código de barras informado, igual a ") + Moeda(valorDoCodigo);
    // A code that carries no value is not compared; it goes straight to the search for repeated
    // codes.
    if (valorDoCodigo > kTolerancia && std::abs(valorDoCodigo - valorDoDocumento) > kTolerancia) {
        if (p17)
            Recusar(textoDoValor + QStringLiteral(", não confere com o valor do documento - retenções federais que é de: ")
                    + Moeda(valorDoDocumento) + u'.');
        PerguntarOuDesistir(textoDoValor + QStringLiteral(", não confere com o valor do documento. Você confirma a operação ?"));
        // After the operator accepts a different value, a repeated code is refused outright. When
        // the values agree, the same repetition is only a question.
        const CodigoRepetido r = BuscarCodBarras(e, codigo);
        if (r.Existe)
            Recusar(TextoDoRepetido(r));
        return;
    }
    // A code without a value, or one whose value is the document's: a repeated code may be a
    // second document of one bill, which only the operator can tell.
    const CodigoRepetido r = BuscarCodBarras(e, codigo);
    if (r.Existe)
        PerguntarOuDesistir(TextoDoRepetido(r) + QStringLiteral(". Você confirma a operação ?"));
}

// Every category and cost-centre line has a value and together they make the document's.
void Passo19(TEdicaoDocFinanceiro &e)
{
    EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // Reset first, because a refusal leaves by exception; steps 20 and 21 must not find the counts
    // of an earlier attempt.
    s.Categorias = s.CentrosDeCusto = 0;
    s.Categorias = ValidarClassificacao(e, Categorias(e));
    db::Dataset *centros = CentrosDeCusto(e);
    if (Aberto(centros)) {
        // An open data set is judged by ValidarClassificacao. A closed one has no lines to judge,
        // so the branch below repeats the requirement by itself.
        s.CentrosDeCusto = ValidarClassificacao(e, centros);
    } else if (ComAreaDeQuitacao(e) && !EhDestinoDeFatura(e)) {
        Recusar(QStringLiteral("Você deve distribuir os centros de custos"));
    }
}

// Several categories and several cost centres without links spread proportionally.
void Passo20(TEdicaoDocFinanceiro &e)
{
    const EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // Needs the counts of step 19. With a single category step 21 fills the link without asking,
    // so the two steps never act on the same document.
    if (e.Modo() != 1 || e.Estado.ClassificacaoPorCategoria || s.Categorias < 2 || s.CentrosDeCusto < 2)
        return;
    const int resposta = Perguntar(PerguntaDosVinculos, pbSimNaoCancelar | pbSegundoBotaoPadrao);
    // Cancel ends the save with nothing changed, while No continues it with the lines as they are.
    if (resposta == rpCancelar)
        throw EAbort();
    if (resposta != rpSim)
        return;
    try {
        RatearPorTabelaCategoria(e, *CentrosDeCusto(e), *Categorias(e));
    } catch (const EAbort &) {
        // Rethrown ahead of the general handler, so that a silent cancellation is not shown as an
        // error message.
        throw;
    } catch (const std::exception &erro) {
        MensagemErro(TextoDoErro(erro));
    }
    AlternarAbaClassificacao(e);
    // Yes always ends this save, even after an error was shown. The operator is left on the
    // classification tab with the lines to look over and must save again.
    throw EAbort();
}

// One category: the cost centres without one take it.
void Passo21(TEdicaoDocFinanceiro &e)
{
    const EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    if (e.Modo() != 1 || e.Estado.ClassificacaoPorCategoria || s.Categorias != 1 || s.CentrosDeCusto < 1)
        return;
    db::Dataset *categorias = Categorias(e);
    QString categoria;
    // The count of exactly one category was tested above, so the loop meets a single line.
    ParaCadaLinha(*categorias, [&categoria](db::Dataset &l) { categoria = Texto(l, QStringLiteral("CONTAEV")).trimmed(); });
    ParaCadaLinha(*CentrosDeCusto(e), [&categoria](db::Dataset &l) {
        // A link the operator has already typed is kept, even if it names another category.
        if (Texto(l, QStringLiteral("CONTAEV")).trimmed().isEmpty()) {
            l.edit();
            l.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
            l.post();
        }
    });
}

void Passo22(TEdicaoDocFinanceiro &e)
{
    if (e.Financeiro())
        ValidarParcelas(e, e.Vencimentos());
}

// The accounting entries: built once per record, checked, and the closed period guarded.
void Passo23(TEdicaoDocFinanceiro &e)
{
    if (!e.IntegracaoContabil)
        return;
    // A fresh line left empty in the grid is no line of the entry.
    if (db::Dataset *linhas = e.Conjunto(QStringLiteral("qryLcba2")); linhas && linhas->isActive())
        EncerrarLinhaContabil(*linhas);
    EstadoDaQuitacao &s = EstadoDaQuitacaoDe(e);
    // When integration is mandatory, an entry without lines is rebuilt at each save. Otherwise one
    // that the operator emptied after loading stays empty, unless it is still pending.
    const bool obrigatoria = e.Estado.Parametros.IntegracaoO;
    const bool provisionada = ContraparteContabilizaProvisao(e);
    const int tipo = e.TipoDocumento();
    const bool p17 = PersonalizacaoCliente17();
    db::Dataset &m = e.TabelaEdicao;

    // An entry waiting for its header is built again from the document at each first check of it.
    if (!s.LancamentosCarregados)
        DescartarLancamentosPendentes(e);
    // A waiting entry is never shown to be changed: it follows the document at every check.
    if (!TemLinhasOuInclui(LinhasDoLancamento(e, TipoProvisao))
        && ((obrigatoria && provisionada) || !s.LancamentosCarregados || LancamentoPendente(e, TipoProvisao)))
        RefazerLancamentos(e, TipoProvisao);
    // Unlike the provision, the settlement does not depend on the counterpart's registration.
    if (!TemLinhasOuInclui(LinhasDoLancamento(e, TipoQuitacao))
        && (obrigatoria || !s.LancamentosCarregados || LancamentoPendente(e, TipoQuitacao)))
        RefazerLancamentos(e, TipoQuitacao);
    // Set before the checks, so that if one of them refuses, the next attempt keeps the entries
    // and whatever the operator corrected in them.
    s.LancamentosCarregados = true;

    db::Dataset *provisao = LinhasDoLancamento(e, TipoProvisao);
    // An absent provision is still sent to the check when integration is mandatory and the
    // counterpart posts provisions; advance kinds are excused from that.
    if (TemLinhasOuInclui(provisao) || LancamentoPendente(e, TipoProvisao) || (obrigatoria && provisionada && !TiposDeAdiantamento.Contem(tipo))) {
        // The expected total is the net value plus instalments settled by an advance and, on
        // receivables other than kind 19, PIS and COFINS. A net value of 900 with 100 settled by
        // advance expects 1000.
        const double total = e.CalcularValorLiquido() + TotalParcelasBaixadasPorAdiantamento(e)
                             + (e.Receber() && tipo != 19 ? ValorPISCOFINSAContabilizar(e) : 0.0);
        // The flag is false for a document produced by a fatura, for kind 28 and, under switch 17,
        // for kinds other than 23 and 26; it is passed on with the total.
        const bool conferir = !EhDestinoDeFatura(e) && tipo != 28 && (!p17 || tipo == 23 || tipo == 26);
        // A pending entry lives in memory, not in a data set, so it is looked up only when there
        // are no lines to read and goes to the other overload.
        if (const auto *pendente = provisao ? nullptr : LancamentoPendente(e, TipoProvisao))
            ValidarLancamento(*pendente, total, conferir, true);
        else
            ValidarLancamento(provisao, total, conferir);
    }
    if (p17)
        RefazerLancamentos(e, TipoProvisao);

    const QString situacao = Texto(m, QStringLiteral("SITPGTO")).trimmed();
    s.DataReferencia = DataReferenciaDoDocumento(e);

    db::Dataset *quitacao = LinhasDoLancamento(e, TipoQuitacao);
    const std::vector<TLinhaContabil> *quitacaoPendente = quitacao ? nullptr : LancamentoPendente(e, TipoQuitacao);
    if (TemLinhasOuInclui(quitacao) || quitacaoPendente || obrigatoria) {
        // Stays 0 for any situation other than "Q" and "B", so a settlement entry on an open
        // document is checked against nothing settled.
        double total = 0;
        if (situacao == u"Q") {
            const bool receber = e.Receber();
            // Finds the account for an adjustment: the one of the category chosen on the document,
            // or else the company's default for the receivable or payable side. It is empty when
            // neither is filled in.
            const auto conta = [&](const char *categoria, const char *padraoRC, const char *padraoPG) {
                QString c;
                const QString ev = Texto(m, QString::fromUtf8(categoria)).trimmed();
                if (!ev.isEmpty()) {
                    const auto d = Consulta(QStringLiteral("select CODCTA from EVENTO where CONTAEV=:C"), {ev});
                    if (!d->isEmpty())
                        c = d->field(0).asString().trimmed();
                }
                return c.isEmpty() ? Parametro(receber ? padraoRC : padraoPG) : c;
            };
            // One account among the three is enough for the adjustments to count as posted
            // separately.
            const bool temConta = !conta("CONTAEVACR", "CtbAcrescimosRC", "CtbAcrescimosPG").isEmpty()
                                  || !conta("CONTAEVDES", "CtbDescontosRC", "CtbDescontosPG").isEmpty()
                                  || !conta("CONTAEVOUT", "CtbOutrosRC", "CtbOutrosPG").isEmpty();
            // what the settlement's entry withholds, as it is built
            const double retido = TributosRetidosNaQuitacaoDoDocumento(e);
            const double valor = Numero(m, QStringLiteral("VALOR")), pago = Numero(m, QStringLiteral("VALORPAGO"));
            const double acrescimo = Numero(m, QStringLiteral("ACRESCIMO")), outros = Numero(m, QStringLiteral("OUTROS"));
            const bool ajustes = Numero(m, QStringLiteral("DESCONTO")) > kTolerancia || acrescimo > kTolerancia || outros > kTolerancia;
            // With separate adjustments the entry is measured before the discount. A value of 100,
            // an addition of 5, a discount of 10 and 95 paid expect 105, while without any account
            // the same payment expects 95.
            if (NaoZero(pago + retido - valor) && ajustes && temConta)
                total = valor + acrescimo + (outros > kTolerancia ? outros : 0.0);
            else
                total = pago + retido;
        } else if (situacao == u"B") {
            // This situation has no payment to read, so the document's own value is the expected
            // total.
            total = Numero(m, QStringLiteral("VALOR"));
        }
        if (quitacaoPendente)
            ValidarLancamento(*quitacaoPendente, total, true, true);
        else
            ValidarLancamento(quitacao, total, true);
    }

    // Comes last, so entries that fail their checks are refused before the closed period is
    // considered.
    s.AutorizadorContabil = VerificarFechamentoContabil(s.DataReferencia);
}

// Transfers: between places of one branch the untaxed transfer fits, between branches the taxed one.
void Passo24(TEdicaoDocFinanceiro &e)
{
    static constexpr ConjuntoDeTipos TiposTributados{11, 15, 27};
    static constexpr ConjuntoDeTipos TiposNaoTributados{12, 16};
    const int tipo = e.TipoDocumento();
    // Transfers generated automatically are exempt from both the question and the refusal.
    if ((!TiposTributados.Contem(tipo) && !TiposNaoTributados.Contem(tipo)) || e.Estado.GeracaoAutomatica)
        return;
    const QString origem = BuscarFilialDoLocal(Texto(e.TabelaEdicao, QStringLiteral("LOCAL")));
    const QString destino = BuscarFilialDoLocal(Texto(e.TabelaEdicao, QStringLiteral("DESTINO")));
    // A place missing from the list tells nothing about its branch.
    if (origem.isEmpty() || destino.isEmpty())
        return;
    // Branch names are compared ignoring case. The two outcomes differ in strength: a taxed
    // transfer within one branch can be confirmed, an untaxed one between branches cannot.
    const bool mesmaFilial = origem.compare(destino, Qt::CaseInsensitive) == 0;
    if (TiposTributados.Contem(tipo) && mesmaFilial)
        PerguntarOuDesistir(QStringLiteral("Esta transferência está sendo feita entre locais pertencentes à mesma filial. Neste caso é "
                                           "recomendável que se utilize a rotina de Transferência não tributada. Você deseja continuar "
                                           "mesmo assim?"));
    if (TiposNaoTributados.Contem(tipo) && !mesmaFilial)
        Recusar(QStringLiteral("Esta transferência está sendo feita entre locais pertencentes a filiais diferentes. Neste caso deve-se "
                               "utilizar a rotina de Transferência (tributada)"));
}

// An entry against its purchase orders: the items may not cost more than the orders beyond the
// company's tolerance.
void Passo25(TEdicaoDocFinanceiro &e)
{
    if (e.Receber() || !TiposDeEstoque.Contem(e.TipoDocumento()) || Parametro("UsarConfrontoPedEnt") != u"S")
        return;
    db::Dataset *itens = e.ItensDoDocumento();
    if (!Aberto(itens))
        return;
    const double valor = Numero(e.TabelaEdicao, QStringLiteral("VALORLCTO"));
    // Above the limit the tolerance is a fixed amount; up to it, a percentage. With a limit of
    // 1000, 2 percent and a fixed 30, a document of 500 may exceed by 10 and one of 1500 by 30.
    const double tolerancia = valor > ParametroNumero("LimTolConfrontoPedEnt") ? ParametroNumero("ValTolConfrontoPedEnt")
                                                                                 : valor * ParametroNumero("PercTolConfrontoPedEnt") / 100.0;
    bool comPedido = false;
    double diferenca = 0;
    ParaCadaLinha(*itens, [&](db::Dataset &i) {
        const int pedido = int(Numero(i, QStringLiteral("PEDIDO")));
        // Items without an order do not enter the comparison at all.
        if (pedido < 1)
            return;
        comPedido = true;
        const QString complemento = Texto(i, QStringLiteral("COMPLEMENT")).trimmed();
        QString sql = QStringLiteral("select Valor, IPI from Pedidoit where NUMPED=:NUMPED and NUMREF=:NUMREF");
        QVariantList valores{pedido, Valor(i, QStringLiteral("NUMREF"))};
        // The complement narrows the search only when the item has one. The test uses the trimmed
        // text, but the query receives it as stored.
        if (!complemento.isEmpty()) {
            sql += QStringLiteral(" and COMPLEMENT=:COMPLEMENT");
            valores << Texto(i, QStringLiteral("COMPLEMENT"));
        }
        const auto linha = Consulta(sql, valores);
        // An item whose order line is not found compares against 0, so its whole cost counts as
        // excess.
        const double doPedido = linha->isEmpty() ? 0.0 : linha->field(0).asFloat() + linha->field(1).asFloat();
        const double qtde = Numero(i, QStringLiteral("QTDE"));
        // Differences are added with their sign, so a cheaper item makes up for a dearer one. Five
        // units at 10 plus 1 of IPI against an order of 9.50 plus 0.95 add 50 + 5 - 52.25 = 2.75.
        diferenca += Arredondar(Numero(i, QStringLiteral("VALOR")) * qtde) + Arredondar(Numero(i, QStringLiteral("IPI")) * qtde)
                     - Arredondar(doPedido * qtde);
    });
    if (comPedido && diferenca > tolerancia)
        Recusar(QStringLiteral("No confronto com os respectivos pedidos, o valor dos itens superou a tolerância estabelecida"));
}

void Passo26(TEdicaoDocFinanceiro &e)
{
    if (!e.Estado.Parametros.UsarCategorizacaoDespesasCS || !TiposComCategorizacaoDespesas.Contem(e.TipoDocumento()))
        return;
    // A text made only of spaces counts as not filled in.
    if (Texto(e.TabelaEdicao, QString::fromUtf8("CategorizaçãoDespesas")).trimmed().isEmpty())
        Recusar(QStringLiteral("Você deve informar a categorização das despesas na guia Despesas"));
}

void Passo27(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() != 44)
        return;
    // A closed data set sums to 0, so a document of kind 44 with a value but without supply lines
    // is refused.
    const double abastecido = Somar(e.Conjunto(QStringLiteral("qryDocpagcp")), QStringLiteral("VALOR"));
    if (std::abs(abastecido - Numero(e.TabelaEdicao, QStringLiteral("VALORLCTO"))) > kTolerancia)
        Recusar(QStringLiteral("Total dos valores do abastecimento difere do valor do documento"));
}

void Passo28(TEdicaoDocFinanceiro &e)
{
    const int tipo = e.TipoDocumento();
    if (tipo != 45 && tipo != 46)
        return;
    bool temProduto = false;
    // One line with a product is enough; lines without NUMREF are ignored. If the items are not
    // open, the flag stays false and the save is refused.
    if (db::Dataset *itens = e.ItensDoDocumento(); Aberto(itens))
        ParaCadaLinha(*itens, [&temProduto](db::Dataset &i) { temProduto = temProduto || !Nulo(i, QStringLiteral("NUMREF")); });
    if (!temProduto)
        Recusar(QStringLiteral("Você deve informar os produtos usados"));
    const db::Field *odometro = CampoDe(e.TabelaEdicao, QString::fromUtf8("Odômetro"));
    // The reading is demanded only while the field has a validation handler attached; without one,
    // an empty field passes.
    if (odometro && odometro->onValidate && odometro->isNull())
        Recusar(QStringLiteral("Marcação não foi informada"));
}

// Works purchases: every input of a works against its budget.
void Passo29(TEdicaoDocFinanceiro &e)
{
    // Receivables get null for both data sets, so they leave at the test below.
    db::Dataset *itens = e.Receber() ? nullptr : e.Conjunto(QStringLiteral("qryDocpagit"));
    db::Dataset *combustivel = e.Receber() ? nullptr : e.Conjunto(QStringLiteral("qryDocpagcp"));
    if (!Aberto(itens) && !Aberto(combustivel))
        return;
    if (!e.SaldoInsumoObra)
        return;
    TSaldoInsumoObra &saldo = *e.SaldoInsumoObra;
    const int obraDoDocumento = int(Numero(e.TabelaEdicao, QStringLiteral("Obra")));
    // The same object serves each save of the editor; without clearing it, the quantities of an
    // earlier attempt would be added again.
    saldo.Limpar();
    // A document being inserted is identified by 0, an existing one by its own number.
    saldo.DocumentoGravado = e.TabelaEdicao.state() == db::DatasetState::Insert ? 0 : int(Numero(e.TabelaEdicao, QStringLiteral("NUMINT")));
    if (Aberto(itens))
        ParaCadaLinha(*itens, [&](db::Dataset &i) {
            // An item may name its own works; otherwise it takes the document's. Items left with a
            // number below 1 belong to no works and are skipped.
            const int obra = Nulo(i, QStringLiteral("Obra")) ? obraDoDocumento : int(Numero(i, QStringLiteral("Obra")));
            if (obra >= 1)
                saldo.AdicionarInsumo(obra, int(Numero(i, QStringLiteral("NUMREF"))), Numero(i, QStringLiteral("QTDE")),
                                      Numero(i, QStringLiteral("VALOR")) + Numero(i, QStringLiteral("IPI")));
        });
    if (Aberto(combustivel) && obraDoDocumento >= 1)
        ParaCadaLinha(*combustivel, [&](db::Dataset &c) {
            const double qtde = Numero(c, QStringLiteral("QTDE"));
            // A supply line stores its total, while AdicionarInsumo receives a unit cost as it
            // does for the items. A total of 200 for 40 units is passed as 5; the quantity test
            // also prevents a division by zero.
            if (qtde > 0)
                saldo.AdicionarInsumo(obraDoDocumento, int(Numero(c, QStringLiteral("NUMREF"))), qtde, Numero(c, QStringLiteral("VALOR")) / qtde);
        });
    // Called once after all lines are in, so inputs from items and supplies are judged together.
    saldo.VerificarTolerancia();
}

void Passo30(TEdicaoDocFinanceiro &e)
{
    // The result is not judged here; it stays in the state and is read through
    // RegistrosDePrioridadeDeRequisicao.
    if (e.TipoDocumento() == 10 || e.TipoDocumento() == 13)
        VerificarPrioridadeRequisicao(e);
}

} // namespace sf
