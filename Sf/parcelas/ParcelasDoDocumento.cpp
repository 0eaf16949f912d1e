/*
 * Keeps a financial document's instalments, due date, payment date and paid value in step while
 * its fields are edited, and refuses changes to rows already settled through the bank or tied to
 * an invoice. RegistrarManipuladoresDasParcelas hangs the handlers on the editor. A new value or
 * operation can rebuild the schedule in the editor's CalculaVencimentos, and CopiarVencimentos
 * then writes that list into the instalment rows or the header and brings the settlement data into
 * line. The handlers share one EstadoDasParcelas per editor, whose counter makes the value,
 * situation and operation handlers return at once while another is writing.
 */
#include "Sf/parcelas/ParcelasDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/GeracaoDeVencimentos.h"
#include "Sf/parcelas/AdiantamentosDoDocumento.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/QuitacaoNoEditor.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPointer>

#include <cmath>
#include <optional>

using namespace sf::leitura;

namespace sf {

namespace {

// What the handlers keep per editor: the payment date last computed, so that a date the user
// typed is not replaced, and a guard against the handlers feeding each other.
struct EstadoDasParcelas {
    QDate DataPagamentoCalculada;
    // A counter and not a flag, because guards nest: the value handler raises it to 1,
    // CopiarVencimentos inside it to 2, and the inner guard's end must leave it at 1 so the outer
    // handler stays protected.
    int Ocupado = 0;
};

// Finds or creates the editor's state, keyed by its address. The entry goes when the editor is
// destroyed, so a later editor allocated at the same address starts with a fresh state.
EstadoDasParcelas &EstadoDasParcelasDe(TEdicaoDocFinanceiro &e)
{
    static QHash<const TEdicaoDocFinanceiro *, EstadoDasParcelas> estados;
    auto it = estados.find(&e);
    if (it == estados.end()) {
        it = estados.insert(&e, {});
        QObject::connect(&e, &QObject::destroyed, [p = &e] { estados.remove(p); });
    }
    return *it;
}

// Holds the counter up for a scope, so an early return or an exception lowers it again.
struct Ocupando {
    explicit Ocupando(EstadoDasParcelas &s) : s(s) { ++s.Ocupado; }
    ~Ocupando() { --s.Ocupado; }
    EstadoDasParcelas &s;
};

void Editar(db::Dataset &d)
{
    if (!d.isEditing())
        d.edit();
}

// Writes a column only if the data set has it, and enters edit mode only then, so callers can name
// columns that some documents lack.
void Definir(db::Dataset &d, const char *coluna, const QVariant &v)
{
    if (db::Field *f = CampoDe(d, QString::fromUtf8(coluna))) {
        Editar(d);
        f->setValue(v);
    }
}

// A field already null is left alone, so clearing nothing neither opens an edit nor sets off the
// field's change handler.
void Limpar(db::Dataset &d, const char *coluna)
{
    db::Field *f = CampoDe(d, QString::fromUtf8(coluna));
    if (!f || f->isNull())
        return;
    Editar(d);
    f->clear();
}

bool Inserindo(const db::Dataset &d) { return d.state() == db::DatasetState::Insert; }

QString Situacao(const db::Dataset &d) { return Texto(d, "SITPGTO").trimmed().toUpper(); }

// Situation Q alone is not enough: with a zero value the document counts as unsettled, and
// AjustarDadosDeQuitacao then clears its payment data.
bool Quitada(const db::Dataset &d) { return Situacao(d) == u"Q" && !ValorNulo(Numero(d, "VALOR")); }

bool TemParcelas(TEdicaoDocFinanceiro &e)
{
    db::Dataset *p = e.Vencimentos();
    return p && p->isActive() && !p->isEmpty();
}

// The customer's contractual discount on the value, for the sale kinds that carry it.
double DescontoContratual(TEdicaoDocFinanceiro &e, double valor)
{
    const int tipo = e.TipoDocumento();
    if (!e.Receber() || (tipo != 14 && tipo != 30))
        return 0;
    const QVariant cliente = Valor(e.TabelaEdicao, "CLIENTE");
    if (cliente.isNull())
        return 0;
    const double p = PrimeiroValor(QStringLiteral("select DescontoContratual from CLIENTE where CLIENTE = :C"), {cliente}).toDouble();
    // The registered figure is a percentage: 5 on a value of 2000 gives a discount of 100. One
    // that is not positive gives no discount.
    return ValorPositivo(p) ? p * valor * 0.01 : 0.0;
}

// Kinds whose document value is not spread over instalments by the value handler.
bool SemParcelasPeloValor(int tipo) { return tipo == 35 || tipo == 36 || tipo == 40 || tipo == 41; }

// The parameter's name is the root plus the document's side: CatQuiDesconto becomes
// CatQuiDescontoRC for a receivable and CatQuiDescontoPG otherwise.
QString CategoriaDaQuitacao(TEdicaoDocFinanceiro &e, const char *raiz)
{
    const QByteArray nome = QByteArray(raiz) + (e.Receber() ? "RC" : "PG");
    return Parametro(nome.constData());
}

} // namespace

// Rescales the rows' VALOR so that they add up to the total while keeping their proportions. Rows
// of 10, 20 and 15 (sum 45) for a total of 90 get the factor 2 and become 20, 40 and 30. Rows
// already within tolerance of the total are not touched.
void RatearValorProporcional(double total, db::Dataset &linhas)
{
    if (!linhas.isActive() || linhas.isEmpty())
        return;
    double soma = 0;
    int n = 0;
    ParaCadaLinha(linhas, [&](db::Dataset &l) {
        soma += Numero(l, "VALOR");
        ++n;
    });
    if (std::abs(total - soma) < ToleranciaValor)
        return;
    const double fator = ValorPositivo(soma) ? total / soma : 1.0;
    // Without a positive sum there are no proportions to keep, so the total is shared equally: 90
    // over three zero rows gives 30 each.
    const bool proporcional = ValorPositivo(soma);
    double acumulado = 0;
    ParaCadaLinha(linhas, [&](db::Dataset &l) {
        const double v = proporcional ? Arredondar(Numero(l, "VALOR") * fator) : Arredondar(total / n);
        l.edit();
        l.fieldByName(QStringLiteral("VALOR")).setValue(v);
        l.post();
        acumulado += v;
    });
    // Each row was rounded by itself, so the shares can miss the total by a little. The last row
    // takes the difference, and the bookmark brings the cursor back to where it stood before that
    // correction.
    if (std::abs(total - acumulado) > ToleranciaValor) {
        const db::Bookmark marca = linhas.bookmark();
        linhas.last();
        linhas.edit();
        linhas.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(Numero(linhas, "VALOR") + (total - acumulado)));
        linhas.post();
        if (marca && linhas.bookmarkValid(marca))
            linhas.gotoBookmark(marca);
    }
}

void RatearValorDoDocumento(TEdicaoDocFinanceiro &e, double total, db::Dataset &linhas)
{
    if (e.TipoDocumento() != 26)
        RatearValorProporcional(total, linhas);
}

// Makes the payment date of a settled document follow its due date. Without `forcar`, only an
// empty date or the one last computed here is replaced: if the 10th was computed and the due date
// moves to the 20th, the payment date moves too, but a typed 12th stays. With `forcar` the typed
// date is replaced as well.
void AjustarDataPagamento(TEdicaoDocFinanceiro &e, bool forcar)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!Quitada(m) || !CampoDe(m, QStringLiteral("DATAPGTO")))
        return;
    EstadoDasParcelas &s = EstadoDasParcelasDe(e);
    const QDate atual = Valor(m, "DATAPGTO").toDate();
    // A date loaded with the document also lands here, since nothing has been computed yet and the
    // stored date is still invalid.
    if (!forcar && atual.isValid() && atual != s.DataPagamentoCalculada)
        return; // typed by the user
    const QDate vencimento = Valor(m, "DATAVENC").toDate();
    if (!vencimento.isValid() || vencimento == atual)
        return;
    Definir(m, "DATAPGTO", vencimento);
    s.DataPagamentoCalculada = vencimento;
}

void CalcularValorPago(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isActive() || !Quitada(m) || !CampoDe(m, QStringLiteral("VALORPAGO")))
        return;
    // For example, a value of 1000 with a surcharge of 20, a discount of 50 and others of 5 is
    // paid as 975.
    const double pago = Numero(m, "VALOR") + Numero(m, "ACRESCIMO") - Numero(m, "DESCONTO") + Numero(m, "OUTROS");
    // The null test matters when the total is about zero: the comparison alone could take an empty
    // paid value for a correct one and leave it empty.
    if (std::abs(Numero(m, "VALORPAGO") - pago) >= ToleranciaValor || Nulo(m, "VALORPAGO"))
        Definir(m, "VALORPAGO", Arredondar(pago));
}

// Brings the settlement columns into line with the situation, in both directions: a settled
// document gets its payment date, bank document code and paid value, while any other loses them
// along with its settlement entry's lines. It can be called repeatedly, since filled codes are
// kept and empty fields are skipped.
void AjustarDadosDeQuitacao(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isActive())
        return;
    db::Dataset *diario = e.Conjunto(QStringLiteral("qryDiario"));
    const bool banco = e.Estado.Parametros.LancamentoBancarioNaQuitacao && diario && diario->isActive();
    if (Quitada(m)) {
        AjustarDataPagamento(e, false);
        // Only an empty code is filled, first from the cheque field on screen and, if that is
        // blank, from the operation's DOCQUIT.
        if (banco && Texto(*diario, "CODDOC").trimmed().isEmpty()) {
            QString codigo;
            if (e.edtCodCheque)
                codigo = e.edtCodCheque->text().trimmed();
            if (codigo.isEmpty() && e.qryOperacao.isActive())
                codigo = Texto(e.qryOperacao, "DOCQUIT").trimmed();
            if (!codigo.isEmpty() && !diario->isEmpty())
                Definir(*diario, "CODDOC", codigo);
        }
        CalcularValorPago(e);
        return;
    }
    for (const char *c : {"DATAPGTO", "ACRESCIMO", "DESCONTO", "OUTROS", "VALORPAGO"})
        Limpar(m, c);
    // The remembered date is dropped with the settlement, so a date typed later that happens to
    // equal it is not mistaken for a computed one.
    EstadoDasParcelasDe(e).DataPagamentoCalculada = {};
    // The settlement entry's lines are removed from the editor only when this document posts to
    // the accounts.
    if (e.Estado.ContabilizaDocumento())
        if (db::Dataset *qui = e.Conjunto(QStringLiteral("qryLcba2Qui")); qui && qui->isActive())
            while (!qui->isEmpty()) {
                qui->first();
                qui->remove();
            }
    if (!banco)
        return;
    // A bank row still being inserted is abandoned whole. One that already exists is kept, and
    // only its document and cheque identification is cleared.
    if (Inserindo(*diario)) {
        diario->cancel();
    } else if (!diario->isEmpty()) {
        for (const char *c : {"CODDOC", "NUMDOC", "CHBANCO", "CHAGENCIA", "CHCOMP"})
            Limpar(*diario, c);
    }
}

// Replaces the document's instalments with the calculator's list, then recomputes the settlement
// data. The old rows are all checked before any is removed. A failure is shown to the operator
// here and not rethrown, so callers carry on after it just as after a success.
void CopiarVencimentos(TEdicaoDocFinanceiro &e)
{
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas || !e.CalculaVencimentos)
        return;
    EstadoDasParcelas &s = EstadoDasParcelasDe(e);
    Ocupando guarda(s);
    db::Dataset &m = e.TabelaEdicao;
    // A copy of the list, so nothing done to the calculator while the rows are written can change
    // what is being looped over.
    const std::vector<itmVcto> lista = e.CalculaVencimentos->Parcelas;
    const int tipo = e.TipoDocumento();
    // the header's handlers do nothing while the instalments are written
    std::optional<EventosCamposInertes> inertes;
    try {
        inertes.emplace(e);
        if (parcelas->isActive()) {
            // A half-typed instalment is about to be replaced, so its edit is cancelled rather
            // than posted.
            if (parcelas->isEditing())
                parcelas->cancel();
            // Every row is checked before the first goes, so a locked one leaves them all.
            ParaCadaLinha(*parcelas, [&](db::Dataset &l) { VerificarParcelaAlteravel(e, l, true); });
            parcelas->disableControls();
            try {
                while (!parcelas->isEmpty()) {
                    parcelas->first();
                    parcelas->remove();
                }
            } catch (...) {
                parcelas->enableControls();
                throw;
            }
            parcelas->enableControls();
        }
        Editar(m);
        // No instalments means no value and no due date. The date's required flag is lifted just
        // for the clearing and then put back as it was found, and the situation returns to P.
        if (lista.empty()) {
            Definir(m, "VALOR", 0.0);
            if (db::Field *f = CampoDe(m, QStringLiteral("DATAVENC"))) {
                const bool exigido = f->required();
                f->setRequired(false);
                f->clear();
                f->setRequired(exigido);
            }
            Definir(m, "SITPGTO", QStringLiteral("P"));
        } else if (tipo == 6) {
            // One instalment of the whole value, in the header.
            Definir(m, "VALOR", Numero(m, "VALORLCTO"));
            // Only the first entry's due date is used, however many the list holds, because this
            // kind keeps its whole value in the header.
            Definir(m, "DATAVENC", lista.front().Vencimento);
            Definir(m, "SITPGTO", QStringLiteral("P"));
        } else {
            CopiarParcelas(e, *parcelas, lista);
            if (parcelas->isActive())
                parcelas->first();
        }
        // The header's handlers are inert at this point, so what they would have derived is
        // computed here by hand: first the payment date from the new due date, then the paid
        // value, then the remaining settlement data.
        AjustarDataPagamento(e, false);
        CalcularValorPago(e);
        AjustarDadosDeQuitacao(e);
        e.AjustarTelaUmaVez();
    } catch (const std::exception &x) {
        // The handlers are switched back on before the message is shown, so they do not stay inert
        // while the operator reads it.
        inertes.reset();
        MostrarExcecaoNucleo(&e, x, QStringLiteral("TEdicaoDocFinanceiro::CopiarVencimentos"));
        return;
    }
    inertes.reset();
}

// Computes the schedule from the operation, the issue date and the document's value, less any
// contractual discount, without opening the calculator, and copies it into the document.
void GerarVencimentosDoValor(TEdicaoDocFinanceiro &e)
{
    if (!e.CalculaVencimentos)
        return;
    db::Dataset &m = e.TabelaEdicao;
    const double valor = Numero(m, "VALORLCTO");
    TCalculaVencimentos &c = *e.CalculaVencimentos;
    c.DefinirDados(Texto(m, "OPERACAO"), Valor(m, "DATAEMI").toDate(), valor, false, DescontoContratual(e, valor));
    c.CalcularParcelas();
    CopiarVencimentos(e);
}

// Runs when the document's value changes and passes it on to whatever depends on it: the schedule,
// the header's own value, the expected value, the classification rows and, last, the paid value,
// which reads the amounts set before it.
void DocfinVALORLCTOChange(TEdicaoDocFinanceiro &e)
{
    EstadoDasParcelas &s = EstadoDasParcelasDe(e);
    if (s.Ocupado)
        return;
    Ocupando guarda(s);
    db::Dataset &m = e.TabelaEdicao;
    const int tipo = e.TipoDocumento();
    const double valor = Numero(m, "VALORLCTO");
    if (e.Financeiro() && !SemParcelasPeloValor(tipo)) {
        // A document that already has a value or instalments goes through GerarVencimentos; only
        // one with neither gets a schedule computed straight from the value.
        if (ValorPositivo(Numero(m, "VALOR")) || TemParcelas(e))
            GerarVencimentos(e, false);
        else
            GerarVencimentosDoValor(e);
    }
    // These kinds were kept out of the schedule above, so the header takes the whole value, and
    // the issue date serves as due date if there is none.
    if (tipo == 40 || tipo == 41) {
        Definir(m, "VALOR", valor);
        if (Nulo(m, "DATAVENC"))
            Definir(m, "DATAVENC", Valor(m, "DATAEMI"));
    }
    // The expected value is only a starting proposal: once it holds an amount, later changes of
    // the document's value leave it alone.
    if (tipo == 35 && Numero(m, "VALPREV") < ToleranciaValor)
        Definir(m, "VALPREV", valor);
    // With categories per item the items own the classification; the save follows them.
    const QString lado = e.Receber() ? QStringLiteral("qryDocrec") : QStringLiteral("qryDocpag");
    if (!e.Estado.Parametros.UsarCategoriaPorItem)
        for (const char *nome : {"ev", "cc"})
            if (db::Dataset *linhas = e.Conjunto(lado + QString::fromLatin1(nome)))
                RatearValorDoDocumento(e, valor, *linhas);
    CalcularValorPago(e);
}

// Serves both the situation and the value, which is why it looks at the field's name.
void DocfinSITPGTOChange(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    EstadoDasParcelas &s = EstadoDasParcelasDe(e);
    if (s.Ocupado)
        return;
    Ocupando guarda(s);
    db::Dataset &m = e.TabelaEdicao;
    CalcularValorPago(e);
    AjustarDadosDeQuitacao(e);
    const int tipo = e.TipoDocumento();
    // For these kinds the document's value mirrors VALOR. The guard is held, so this write does
    // not come back through DocfinVALORLCTOChange.
    if ((tipo == 35 || tipo == 36) && campo.fieldName().compare(u"VALOR", Qt::CaseInsensitive) == 0)
        Definir(m, "VALORLCTO", Numero(m, "VALOR"));
}

// Gives the discount, surcharge and others their category from the company's parameters when the
// amount is present, and clears it when the amount goes. It takes no guard, and ends by refreshing
// the paid value these amounts enter into.
void DocfinDESCONTOChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const auto categoria = [&](const char *valor, const char *coluna, const char *raiz, bool presente) {
        if (!CampoDe(m, QString::fromUtf8(coluna)))
            return;
        if (presente)
            Definir(m, coluna, CategoriaDaQuitacao(e, raiz));
        else
            Limpar(m, coluna);
        (void)valor;
    };
    categoria("DESCONTO", "CONTAEVDES", "CatQuiDesconto", Numero(m, "DESCONTO") > ToleranciaValor);
    categoria("ACRESCIMO", "CONTAEVACR", "CatQuiAcrescimo", Numero(m, "ACRESCIMO") > ToleranciaValor);
    // A negative "others" counts as well.
    categoria("OUTROS", "CONTAEVOUT", "CatQuiOutros", Numero(m, "OUTROS") != 0.0);
    CalcularValorPago(e);
}

// A new due date is a deliberate change, so the payment date of a settled document follows it even
// if it was typed. The qryDoctrf row follows too, but only when it exists and has its tipo filled.
void DocfinDATAVENCChange(TEdicaoDocFinanceiro &e)
{
    AjustarDataPagamento(e, true);
    db::Dataset *trf = e.Conjunto(QStringLiteral("qryDoctrf"));
    if (!trf || !trf->isActive() || trf->isEmpty() || Texto(*trf, "tipo").trimmed().isEmpty())
        return;
    const QVariant vencimento = Valor(e.TabelaEdicao, "DATAVENC");
    if (Valor(*trf, "datavenc") != vencimento)
        Definir(*trf, "datavenc", vencimento);
}

void DocfinOPERACAOChange(TEdicaoDocFinanceiro &e)
{
    EstadoDasParcelas &s = EstadoDasParcelasDe(e);
    if (s.Ocupado)
        return;
    Ocupando guarda(s);
    db::Dataset &m = e.TabelaEdicao;
    const QString operacao = Texto(m, "OPERACAO").trimmed();
    // The operation only proposes a bank account: one already chosen is never replaced.
    if (!operacao.isEmpty() && Nulo(m, "CODCONTA")) {
        const int banco = PrimeiroValor(QStringLiteral("select BANCO from OPERACAO where OPERACAO = :O"), {operacao}).toInt();
        if (banco > 0)
            Definir(m, "CODCONTA", banco);
    }
    if (!e.Financeiro())
        return;
    // A new document may always have its schedule regenerated. A saved one must be pending in the
    // header and in every instalment, R counting as pending: rows P, R and P allow it, while a
    // single Q or A forbids it.
    bool pode = Inserindo(m);
    if (!pode && Situacao(m) == u"P") {
        pode = true;
        if (db::Dataset *p = e.Vencimentos())
            ParaCadaLinha(*p, [&](db::Dataset &l) {
                const QString sit = Situacao(l);
                if (sit != u"P" && sit != u"R")
                    pode = false;
            });
    }
    if (pode) {
        --s.Ocupado; // the generation copies the instalments under its own guard
        GerarVencimentosDoValor(e);
        ++s.Ocupado;
    }
}

void DocfinSITPGTOValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    const bool situacao = campo.fieldName().compare(u"SITPGTO", Qt::CaseInsensitive) == 0;
    const int fatura = int(e.FaturaCarregada);
    // On an invoiced document the fields using this check are locked, with one exception: the
    // situation may change when there are no instalments and the document was not loaded as T.
    if (fatura > 0 && !(situacao && !TemParcelas(e) && e.SituacaoCarregada.trimmed().toUpper() != u"T"))
        throw EErro(QStringLiteral("Este campo não pode ser alterado porque esta conta está vinculada à fatura número %1").arg(fatura));
    if (!situacao)
        return;
    const QString nova = campo.asString().trimmed().toUpper();
    db::Dataset &m = e.TabelaEdicao;
    // The same documents whose settlement the screen locks: their retention is taken by the
    // settlement window, once.
    const int tipo = e.TipoDocumento();
    const bool retidos = NaoZero(Numero(m, "CSLLRetida") + Numero(m, "COFINSRetida") + Numero(m, "PISRetido"));
    const bool sujeito = ((tipo == 4 || tipo == 47) && e.RetencaoNaContratacao
                          && (e.FornecedorRetemCSLL || e.FornecedorRetemCOFINS || e.FornecedorRetemPIS))
                         || ((tipo == 1 || tipo == 2 || tipo == 42) && e.ClienteRetemTF);
    // Both conditions are needed: taxes actually withheld on the document, and a kind whose
    // supplier or customer is subject to withholding. Other situations remain allowed for such
    // documents.
    if (nova == u"Q" && retidos && sujeito)
        throw EErro(QStringLiteral("Documento sujeito à retenção de tributos federais na fonte não pode ser quitado na sua "
                                   "edição. Utilize a rotina de quitação individual."));
    // Records who settled the document while the new situation is still being validated, and
    // forgets the name when the situation is anything but Q.
    if (db::Field *f = CampoDe(m, QStringLiteral("ResponsavelQuitacao"))) {
        if (nova == u"Q")
            f->setValue(ModuloDados ? ModuloDados->ObterNomeOperador() : QString());
        else if (!f->isNull())
            f->clear();
    }
}

// Opens the calculator for the operator. Only a confirmed dialog recalculates and copies the
// instalments; the screen is adjusted at the end in every case, including after a cancel or a
// reported failure.
void AbrirCalculadoraDoValor(TEdicaoDocFinanceiro &e)
{
    if (!e.CalculaVencimentos)
        return;
    db::Dataset &m = e.TabelaEdicao;
    EstadoDasParcelas &s = EstadoDasParcelasDe(e);
    try {
        Editar(m);
        const double valor = Numero(m, "VALORLCTO");
        TCalculaVencimentos &c = *e.CalculaVencimentos;
        c.DefinirDados(Texto(m, "OPERACAO"), Valor(m, "DATAEMI").toDate(), valor, true, DescontoContratual(e, valor));
        if (c.Executar()) {
            c.CalcularParcelas();
            Editar(m);
            CopiarVencimentos(e);
            // The operator may have changed the total: with 1000 on the document and 1010 from the
            // calculator, the document's value becomes 1010 after its instalments are in place.
            if (std::abs(c.ValorTotal - valor) > ToleranciaValor) {
                Ocupando guarda(s); // the schedule is the calculator's: no rescale of it
                db::Field &f = m.fieldByName(QStringLiteral("VALORLCTO"));
                const bool exigido = f.required();
                f.setRequired(false);
                f.setValue(c.ValorTotal);
                f.setRequired(exigido);
            }
        }
    } catch (const std::exception &x) {
        MostrarExcecaoNucleo(&e, x, QStringLiteral("TEdicaoDocFinanceiro::edtValorlctoButtonClick"));
    }
    e.AjustarTelaUmaVez();
}

// Refuses to change or delete an instalment that is settled with a bank entry, or any instalment
// when the document is on an invoice. Settlement without a bank entry does not lock it by itself.
// `excluir` only chooses the wording of the message.
void VerificarParcelaAlteravel(TEdicaoDocFinanceiro &e, const db::Dataset &parcela, bool excluir)
{
    const QString acao = excluir ? QStringLiteral("excluído") : QStringLiteral("alterado");
    const int lancamento = Valor(parcela, "NUMLANBCO").toInt();
    if (Situacao(parcela) == u"Q" && lancamento > 0)
        throw EErro(QStringLiteral("Este valor não pode ser %1 porque já está quitado e vinculado ao lançamento bancário número %2")
                        .arg(acao)
                        .arg(lancamento));
    const int fatura = int(e.FaturaCarregada);
    if (fatura > 0)
        throw EErro(QStringLiteral("Este valor não pode ser %1 porque está vinculado à fatura número %2").arg(acao).arg(fatura));
}

bool TemVencimentoQuitadoComLancamento(TEdicaoDocFinanceiro &e)
{
    // The header is the first instalment: its settlement's bank entry counts as a row's does.
    const auto quitadaComLancamento = [](const db::Dataset &d) {
        return Situacao(d) == u"Q" && Valor(d, "NUMLANBCO").toInt() > 0;
    };
    if (e.TabelaEdicao.isActive() && !e.TabelaEdicao.isEmpty() && quitadaComLancamento(e.TabelaEdicao))
        return true;
    bool tem = false;
    if (db::Dataset *p = e.Vencimentos())
        ParaCadaLinha(*p, [&](db::Dataset &l) { tem = tem || quitadaComLancamento(l); });
    return tem;
}

// Checks that the advances named by the instalments still cover what is taken from them, and
// throws on the first that does not. It must run within the save's transaction, since the row lock
// it takes lasts only as long as that.
void VerificarSaldoDosAdiantamentos(TEdicaoDocFinanceiro &e)
{
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas || !parcelas->isActive() || !ModuloDados)
        return;
    // Uses are added up per advance before comparing, because two instalments of 300 each fit an
    // advance of 500 separately but not together.
    QMap<int, double> usos;
    ParaCadaLinha(*parcelas, [&](db::Dataset &l) {
        const int adiantamento = Valor(l, "NUMADT").toInt();
        if (adiantamento > 0)
            usos[adiantamento] += Numero(l, "VALOR");
    });
    const QString tabela = e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const int documento = Valor(e.TabelaEdicao, "NUMINT").toInt();
    for (auto it = usos.cbegin(); it != usos.cend(); ++it) {
        // A write on the advance's row holds it until the save ends, so a second document
        // saving against the same advance reads the first one's use or waits for it.
        ModuloDados->Empresa.execute(QStringLiteral("update %1 set NUMINT = NUMINT where NUMINT = %2").arg(tabela).arg(it.key()));
        // This document's saved uses are left out, as the rows on screen stand in their place; a
        // new document passes -1 to exclude none. An advance of 1000 with 700 used by other
        // documents leaves 300.
        const auto saldo = Consulta(QStringLiteral("select a.VALOR - coalesce((select sum(v.VALOR) from %1VC v where v.NUMADT = a.NUMINT "
                                                   "and v.NUMINT <> :D), 0) from %1 a where a.NUMINT = :A")
                                        .arg(tabela),
                                    {documento > 0 ? documento : -1, it.key()});
        // An advance that is not found has nothing available, so a use above the tolerance is
        // refused.
        const double disponivel = saldo->isEmpty() ? 0.0 : saldo->field(0).asFloat();
        if (it.value() - disponivel > ToleranciaValor)
            throw EErro(QStringLiteral("Adiantamento nº interno %1 não tem saldo para este valor").arg(it.key()));
    }
}

// Works only under PersonalizacaoCliente16. Value and IPI are per unit and rounded separately on
// each row: 4 units at 2.50 with IPI of 0.25 add 10.00 and 1.00. The row being typed is posted
// first so that it is counted.
void RecalcularTotalDosItens(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!PersonalizacaoCliente16() || !itens || !itens->isActive())
        return;
    if (itens->isEditing())
        itens->post();
    double total = 0;
    ParaCadaLinha(*itens, [&total](db::Dataset &l) {
        const double quantidade = Numero(l, "QTDE");
        total += Arredondar(Numero(l, "VALOR") * quantidade) + Arredondar(Numero(l, "IPI") * quantidade);
    });
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("TOTITENS")).setValue(Arredondar(total));
}

namespace {

// Turns a label into a button by watching for the mouse release on it. It is a child of the editor
// and is destroyed with it.
class CliqueDoTotal : public QObject {
public:
    CliqueDoTotal(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease && editor_) {
            // Qt does not support exceptions leaving an event handler, so errors are shown here.
            // The release is consumed whether or not the recalculation worked.
            try {
                RecalcularTotalDosItens(*editor_);
            } catch (const std::exception &x) {
                MostrarExcecaoNucleo(editor_, x, QStringLiteral("TEdicaoDocFinanceiro::lblRecalculaTotitensClick"));
            }
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

// Connects this code to the editor's fields and instalment data set. The header handlers are
// simply assigned, while those of the data set are chained onto any already there.
void RegistrarManipuladoresDasParcelas(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocfinVALORLCTOChange = [editor](db::Field &) {
        // the grid exit may change the net value several times: the instalments follow its last
        if (editor->SaidaDaGradeEmCurso > 0) {
            editor->ParcelasPendentes = true;
            return;
        }
        DocfinVALORLCTOChange(*editor);
    };
    e.Manipuladores.FormaDePagamentoChange = [editor](db::Field &) { FormaDePagamentoChange(*editor); };
    e.Manipuladores.DocfinVALORChange = [editor](db::Field &f) { DocfinSITPGTOChange(*editor, f); };
    e.Manipuladores.DocfinDESCONTOChange = [editor](db::Field &) { DocfinDESCONTOChange(*editor); };
    e.Manipuladores.DocfinDATAVENCChange = [editor](db::Field &) { DocfinDATAVENCChange(*editor); };
    e.Manipuladores.DocfinOPERACAOChange = [editor](db::Field &) { DocfinOPERACAOChange(*editor); };
    e.Manipuladores.DocfinVALORValidate = [editor](db::Field &f) { DocfinSITPGTOValidate(*editor, f); };
    LigarQuitacaoDaParcela(e);
    LigarBaixaDeAdiantamentos(e);
    // The property marks the label as connected, so registering again does not install a second
    // filter and recalculate twice per click.
    if (e.lblRecalculaTotais && !e.lblRecalculaTotais->property("TotalLigado").toBool()) {
        e.lblRecalculaTotais->setProperty("TotalLigado", true);
        e.lblRecalculaTotais->installEventFilter(new CliqueDoTotal(e));
    }
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas)
        return;
    // The data set's handlers watch the editor through this pointer, which becomes null when the
    // editor is destroyed, and then do nothing.
    QPointer<TEdicaoDocFinanceiro> vivo(editor);
    const auto ligar = [vivo](db::Dataset &d) {
        if (!vivo)
            return;
        if (db::Field *f = d.findField(QStringLiteral("VALOR")))
            f->onValidate.set([vivo, &d](db::Field &) {
                if (vivo)
                    VerificarParcelaAlteravel(*vivo, d, false);
            });
        // An instalment covered by an advance is 'A'; without one it is pending again.
        if (db::Field *f = d.findField(QStringLiteral("NUMADT")))
            f->onChange.set([&d](db::Field &numadt) {
                if (db::Field *sit = d.findField(QStringLiteral("SITPGTO")))
                    sit->setValue(numadt.isNull() ? QStringLiteral("P") : QStringLiteral("A"));
            });
    };
    parcelas->afterOpen.chain(ligar);
    parcelas->beforeDelete.chain([vivo](db::Dataset &d) {
        if (vivo)
            VerificarParcelaAlteravel(*vivo, d, true);
    });
    // A data set that is already open will not fire afterOpen until it is opened again, so its
    // fields are connected now.
    if (parcelas->isActive())
        ligar(*parcelas);
}

} // namespace sf
