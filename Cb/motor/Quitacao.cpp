// The settlement's entry: its lines and its writing.
#include "Cb/motor/Motor.h"

#include "Cb/motor/Lote_p.h"
#include "Cb/motor/Tabelas.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <cmath>
#include <memory>

namespace ctb {

namespace {

// Reads one column of the company's parameter row, opening the dataset on first use. A missing
// data module or an unknown column gives an empty string, so callers cannot tell an absent
// parameter from a blank one and treat both as not set.
QString ParametroDaQuitacao(const QString &coluna)
{
    if (!ModuloDados)
        return {};
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(coluna);
    return f ? f->asString() : QString();
}

// Returns the first column of the first row, or an invalid QVariant when no row matches. The SQL
// must name its parameter :Chave, and ModuloDados must exist. The query runs afresh on each call,
// which suits data of the document itself; master data goes through LerDaQuitacao.
QVariant LerDoDocumento(const QString &sql, const QVariant &chave)
{
    db::Dataset d(QStringLiteral("qryQuitacao"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Chave")).setValue(chave);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// A value of master data (an account, a flag, a partnership): read once a run.
QVariant LerDaQuitacao(const QString &sql, const QVariant &chave)
{
    // The key joins the SQL text and the value, so client 5 and supplier 5 stay apart because
    // their queries differ. The separator character keeps the end of the SQL from running into the
    // value.
    return LidoNoLote(sql + u'\x1f' + chave.toString(), [&] { return LerDoDocumento(sql, chave); });
}

// An unknown category and a category with a blank account both come back empty, which is what
// callers test before falling back to a company parameter. The result is trimmed so that padding
// does not pass for an account.
QString ContaDaCategoria(const QString &categoria)
{
    // no category, no account: nothing to ask the database
    if (categoria.trimmed().isEmpty())
        return {};
    return LerDaQuitacao(QStringLiteral("select CODCTA from EVENTO where CONTAEV=:Chave"), categoria).toString().trimmed();
}

// A column the row does not have counts as 0.0. The line tables and the sums rely on this: they
// can name a column that only some kinds of row carry, and the tolerance test then skips it as no
// amount.
double Numero(db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(NomeDaColuna(coluna));
    return f ? f->asFloat() : 0.0;
}

QString TextoDe(db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(NomeDaColuna(coluna));
    return f ? f->asString() : QString();
}

// Values are bound by position, so the list must follow the order of the parameters in the SQL, as
// in NUMINT first and VALORDOC second. Surplus values are ignored, and parameters beyond the list
// stay unset. The caller owns the open dataset.
std::unique_ptr<db::Dataset> Abrir(const QString &sql, const QVariantList &valores)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryLinhasDaQuitacao"));
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(sql);
    for (int i = 0; i < d->params().count() && i < valores.size(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

}

// Says which key of the entry's header receives the settled row's number. Docrec and Docpag go
// with a document's NUMINT; Docrecvc and Docpagvc go with an instalment's ID.
enum class TChave { Docrec, Docpag, Docrecvc, Docpagvc };

namespace {

// The header of a settlement's entry and its lines written: dated by `colunaDaData`, its branch
// the row's or its document's, its partnership the location's when entries carry partnerships.
int GravarDaQuitacao(TMDContabilizacao &area, db::Dataset &r, db::Dataset &l, const QString &colunaDaData, TChave chave, int valor)
{
    QString tabela;
    const bool receber = TContabilizacao::EhDocumentoAReceber(r, &tabela);
    TCabecalhoDoLancamento c;
    // Only the calendar day is kept; a time of day in the column is dropped.
    c.Data = r.fieldByName(colunaDaData).asDateTime().date();
    c.Tipo = QString::fromUtf8("Quitação");
    // An instalment's header also names its document, as every header of the document's
    // entries does: a reversal and the document's listings find it by both.
    const int documento = r.findField(QStringLiteral("NUMINT")) ? r.fieldByName(QStringLiteral("NUMINT")).value().toInt() : 0;
    // For an instalment, `valor` is its own ID and `documento` the NUMINT of its document.
    // Instalment 71 of receivable 300 is written with ChaveDocrecvc 71 and ChaveDocrec 300.
    switch (chave) {
    case TChave::Docrec: c.ChaveDocrec = valor; break;
    case TChave::Docpag: c.ChaveDocpag = valor; break;
    case TChave::Docrecvc: c.ChaveDocrecvc = valor; c.ChaveDocrec = documento; break;
    case TChave::Docpagvc: c.ChaveDocpagvc = valor; c.ChaveDocpag = documento; break;
    }
    // The test is for the column, not for its content: a row that has FILIAL but leaves it blank
    // keeps the blank. Only a row without the column has its branch read from the document, whose
    // table follows the side of the row.
    if (r.findField(QStringLiteral("FILIAL")))
        c.Filial = TextoDe(r, "FILIAL");
    else
        c.Filial = LerDoDocumento(QStringLiteral("select FILIAL from %1 where NUMINT=:Chave").arg(receber ? QStringLiteral("DOCREC")
                                                                                                          : QStringLiteral("DOCPAG")),
                                 r.fieldByName(QStringLiteral("NUMINT")).value())
                       .toString();
    // A location without a partnership gives an empty string, which toInt turns into 0.
    if (ParametroDaQuitacao(QStringLiteral("UsarSCPNaCtb")).trimmed() == u"S")
        c.SCP = TContabilizacao::ObterSCPDoLocal(TextoDe(r, "LOCAL")).toInt();
    return TContabilizacao::GravarLancamento(area, c, l, 0, false);
}

}

namespace {

// What the fixed lines of one entry read their accounts and values from.
struct TContextoDasLinhas {
    // The row and the lines are held by reference and the compiler by a plain pointer, so all
    // three must outlive the context; it frees nothing.
    db::Dataset &r;
    db::Dataset &linhas;
    TCompilador *compilador;
    bool receber;
    // At zero or below, the lines are written with NUMCAD left unset.
    int numcad;
    // Accounts already resolved by the caller, who fills just the ones its table uses. One left
    // empty still yields a line, because the account passes through ObterContaOuIndefinida when
    // the line is written.
    QString banco, duplicatas, cliente, adiantamento;
    // Comes off the lines marked menosRetido and no others.
    double retido = 0;
    // When null, the lines are not split by works. The settlement sets it; the
    // discounted-receivable entries leave it null.
    const std::vector<TObra> *obras = nullptr;
};

// Turns a constant table into posted lines, one row of the table at a time. The size is a template
// parameter so that the same code serves tables of different lengths.
template <size_t N>
void LancarLinhasFixas(const std::array<TLinhaFixa, N> &tabela, TContextoDasLinhas &c)
{
    const QString sufixo = c.receber ? QStringLiteral("RC") : QStringLiteral("PG");
    for (const TLinhaFixa &l : tabela) {
        if (l.condicao) {
            // Without condicaoPorModulo a negative amount skips the line, since it is below the
            // tolerance; with it the sign is ignored. An amount of -30 is therefore posted only
            // under the second rule.
            const double v = Numero(c.r, l.condicao);
            if ((l.condicaoPorModulo ? std::abs(v) : v) <= kTolerancia)
                continue;
        }
        QString conta;
        switch (l.conta) {
        case TContaDaLinha::Banco: conta = c.banco; break;
        case TContaDaLinha::Categoria: conta = ContaDaCategoria(TextoDe(c.r, l.categoria)); break;
        // The row's own category comes first; only when it gives no account does the company's
        // default for that kind of difference apply. A discount (CONTAEVDES) on a receivable falls
        // back to the parameter CtbDescontosRC, on a payable to CtbDescontosPG. contaDaDiferenca
        // in GerarLancamentosQuitacao follows the same order, and the two must stay in step.
        case TContaDaLinha::Diferenca: {
            conta = ContaDaCategoria(TextoDe(c.r, l.categoria));
            if (conta.isEmpty()) {
                static const std::pair<const char *, const char *> padroes[] = {
                    {"CONTAEVACR", "CtbAcrescimos"}, {"CONTAEVDES", "CtbDescontos"}, {"CONTAEVOUT", "CtbOutros"}};
                for (const auto &[coluna, padrao] : padroes)
                    if (qstrcmp(coluna, l.categoria) == 0)
                        conta = ParametroDaQuitacao(QString::fromLatin1(padrao) + sufixo).trimmed();
            }
            break;
        }
        case TContaDaLinha::DuplicatasDescontadas: conta = c.duplicatas; break;
        case TContaDaLinha::Cliente: conta = c.cliente; break;
        case TContaDaLinha::Adiantamento: conta = c.adiantamento; break;
        }
        // A leading '|' in the table asks for the absolute value. It is not part of the column's
        // name, so the name starts one character later.
        const bool absoluto = l.valor[0] == '|';
        double valor = Numero(c.r, absoluto ? l.valor + 1 : l.valor);
        if (absoluto)
            valor = std::abs(valor);
        // The withheld amount comes off after the absolute value is taken, so the result can still
        // go negative: 100 less 120 gives -20, which the sign step below turns into 20 on the
        // opposite side.
        if (l.menosRetido)
            valor -= c.retido;
        // The tables state each side as it is for a receivable; a payable takes the mirror image.
        bool debito = c.receber ? l.debitoNoReceber : !l.debitoNoReceber;
        // A negative amount is the other side's: a line never carries a negative value.
        if (valor < 0) {
            valor = -valor;
            debito = !debito;
        }
        // Only texts marked porLado have separate parameters for receivables and payables, so the
        // suffix is added just for those.
        const QString historico = TContabilizacao::AvaliarHistorico(
            c.compilador, ParametroDaQuitacao(QString::fromLatin1(l.historico) + (l.porLado ? sufixo : QString())));
        if (c.linhas.isEditing())
            c.linhas.post();
        c.linhas.append();
        c.linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(TContabilizacao::ObterContaOuIndefinida(conta));
        c.linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(debito ? QStringLiteral("D") : QStringLiteral("C"));
        c.linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
        c.linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(historico);
        c.linhas.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(l.tipo));
        if (c.numcad > 0)
            c.linhas.fieldByName(QStringLiteral("NUMCAD")).setValue(c.numcad);
        c.linhas.post();
        // The split receives the dataset and not the line's values, so it has to come after the
        // post, while the new line is still the current one.
        if (c.obras)
            TContabilizacao::DistribuirPorObra(*c.obras, c.linhas);
    }
}

}

// Gathers once what the provision's lines need from the document: its side, its person, the text
// for that side, the base value and the compiler. A document without VALORLCTO gets a base of 0.
TQuadroDaProvisao::TQuadroDaProvisao(db::Dataset &documento) : Documento(documento)
{
    Receber = TContabilizacao::EhDocumentoAReceber(documento);
    Cadastro = TContabilizacao::ObterNumeroCadastro(documento);
    Historico = ParametroDaQuitacao(Receber ? QStringLiteral("CtbHistoricoProRC") : QStringLiteral("CtbHistoricoProPG"));
    Base = Numero(documento, "VALORLCTO");
    Compilador = TContabilizacao::CriarCompiladorDocumento(documento);
}

// The compiler made in the constructor belongs to this object, so a pointer taken from it must not
// be used after the object is gone.
TQuadroDaProvisao::~TQuadroDaProvisao()
{
    delete Compilador;
}

// Provision is the default: only an explicit N, in either case and with or without padding, turns
// it off. A null or blank flag, or a person not found, counts as yes.
bool TContabilizacao::ContabilizaProvisao(bool cliente, int cadastro)
{
    const QVariant v = LerDaQuitacao(cliente ? QString::fromUtf8("select [Contabilizar Provisão] from CLIENTE where CLIENTE=:Chave")
                                             : QString::fromUtf8("select [Contabilizar Provisão] from FORNEC where FORNECEDOR=:Chave"),
                                     cadastro);
    return v.toString().trimmed().toUpper() != u"N";
}

// Spreads `valor` over every pair of category and cost centre. With total 1000, valor 500,
// categories A 600 and B 400, and centres X 700 and Y 300 tied to no category, the pairs get A/X
// 210, A/Y 90, B/X 140 and B/Y 60, which add up to 500.
void TContabilizacao::ContabilizarCategoriasCCs(TCompilador *compilador, const QString &historico, db::Dataset &k, db::Dataset &c,
                                                db::Dataset &linhas, double valor, double total, bool credito, db::Dataset *mestre,
                                                db::Dataset *distribuicao)
{
    // The share of the total being posted now. `total` must not be zero, as it is a divisor here
    // and again for each pair.
    const double fv = valor / total;
    double sk = 0, sc = 0;
    for (k.first(); !k.eof(); k.next())
        sk += Numero(k, "VALOR");
    // Only centre lines tied to no category enter this sum. When each line names its category the
    // sum is 0, the factor below becomes 1.0, and the amounts stand as they are.
    for (c.first(); !c.eof(); c.next())
        if (TextoDe(c, "CONTAEV").trimmed().isEmpty())
            sc += Numero(c, "VALOR");
    // Scales the categories so that they add up to the total even when the stored rows do not:
    // rows summing to 800 for a total of 1000 are each multiplied by 1.25. A sum within the
    // tolerance gives 1.0 instead of a division by almost zero.
    const double fk = sk > kTolerancia ? total / sk : 1.0;
    const double fc = sc > kTolerancia ? total / sc : 1.0;
    double resto = valor;
    bool lancou = false;
    const bool comDistribuicao = mestre && distribuicao && mestre->isActive() && !mestre->isEmpty() && distribuicao->isActive();
    const QString categoria_ = QStringLiteral("Categoria");
    RegistrarLog(QStringLiteral("Início da distribuição por categoria e centro de custo"));
    for (k.first(); !k.eof(); k.next()) {
        const QString categoria = TextoDe(k, "CONTAEV");
        // The centres are walked again from the start for each category, so both datasets must be
        // able to return to their first row.
        for (c.first(); !c.eof(); c.next()) {
            const double cv = Numero(c, "VALOR") * fc;
            double quantia = 0;
            // A centre line that names a category belongs to it alone and brings its whole amount;
            // it is passed over for the other categories. A line naming none is shared among all
            // of them in proportion to their values.
            const QString daLinha = TextoDe(c, "CONTAEV").trimmed();
            if (daLinha.isEmpty())
                quantia = (Numero(k, "VALOR") * fk) * cv / total;
            else if (daLinha == categoria.trimmed())
                quantia = cv;
            else
                continue;
            // Each pair is rounded by itself, so the pairs may miss the total by cents: 100 in
            // three equal parts gives 33.33 each and leaves 0.01. `resto` tracks that gap for the
            // last line.
            quantia = Arredondar(fv * quantia);
            const QString cc = TextoDe(c, "CONTACC");
            const int obra = ObterObra(&c, nullptr);
            if (comDistribuicao && TextoDe(*mestre, "CONTAEV").trimmed() == categoria.trimmed()
                && TextoDe(*mestre, "CONTACC").trimmed() == cc.trimmed()) {
                // The pair's amount goes over the distribution as far as it fits; the rest stays on the pair.
                double soma = 0;
                for (distribuicao->first(); !distribuicao->eof(); distribuicao->next()) {
                    const double parte = Numero(*distribuicao, "VALOR");
                    // Parts are taken in the dataset's order and the first that does not fit ends
                    // the walk, even if a later one would fit. With 100 to place and parts of 60,
                    // 50 and 30, only the 60 is posted and 40 stays on the pair.
                    if (soma + parte > quantia + kTolerancia)
                        break;
                    soma += parte;
                    LancarContaDaCategoria(compilador, historico, linhas, parte, TextoDe(*distribuicao, "CONTAEV"),
                                           TextoDe(*distribuicao, "CONTACC"), credito, categoria_, obra, 0);
                }
                if (quantia - soma > kTolerancia)
                    LancarContaDaCategoria(compilador, historico, linhas, Arredondar(quantia - soma), categoria, cc, credito, categoria_,
                                           obra, 0);
            } else {
                LancarContaDaCategoria(compilador, historico, linhas, quantia, categoria, cc, credito, categoria_, obra, 0);
            }
            resto = Arredondar(resto - quantia);
            lancou = true;
        }
    }
    RegistrarLog(QStringLiteral("Fim da distribuição por categoria e centro de custo"));
    // The rest belongs to a category line: with none written it would swell another line.
    if (lancou)
        LancarDiferencaNaUltimaLinha(resto, linhas);
}

// A location that is not found and one with a null value both give an empty string.
QString TContabilizacao::ObterSCPDoLocal(const QString &local)
{
    const QVariant v = LerDaQuitacao(QStringLiteral("select SCP from LOCAL where LOCAL=:Chave"), local.trimmed());
    return v.isNull() ? QString() : v.toString();
}

// Fills `linhas` but writes no entry. An advance takes its own table and returns early. Any other
// row gets the bank line, the withheld taxes, then the person or the categories, and last the
// difference lines. `categorias` and `ccs` may be null; the document's own rows are then read when
// needed and live until the method returns.
void TContabilizacao::GerarLancamentosQuitacao(db::Dataset &r, db::Dataset &linhas, int banco, db::Dataset *categorias, db::Dataset *ccs,
                                               double tributos, double csll, double cofins, double pis, const QString &catTributos,
                                               const QString &catCSLL, const QString &catCOFINS, const QString &catPIS)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    const bool receber = EhDocumentoAReceber(r);
    const QString sufixo = receber ? QStringLiteral("RC") : QStringLiteral("PG");
    const int numint = r.fieldByName(QStringLiteral("NUMINT")).value().toInt();
    std::unique_ptr<db::Dataset> proprioCC, proprioEV;
    // Sets the `ccs` parameter itself, so a second call does nothing and later code can use the
    // pointer without asking who opened it.
    const auto abrirCCs = [&] {
        if (ccs)
            return;
        proprioCC = Abrir(receber ? QStringLiteral("select NUMINT as NUMDOC,CentroDeCusto as CONTACC,VALOR,Categoria as CONTAEV,ID from "
                                                   "ListaCCeCat( NULL, NULL, NULL, :NUMINT, 'R', :VALORDOC )")
                                  : QStringLiteral("select NUMINT as NUMDOC,CentroDeCusto as CONTACC,abs(VALOR) as VALOR,Categoria as CONTAEV,ID,Obra "
                                                   "from ListaCCeCat( NULL, NULL, NULL, :NUMINT, 'P', :VALORDOC )"),
                          {numint, Numero(r, "VALOR")});
        ccs = proprioCC.get();
    };
    std::vector<TObra> obras;
    if (ccs || !receber) {
        abrirCCs();
        obras = CriarListaObras(ccs, r);
    } else {
        // A receivable's own split carries no works and adds up to its value: its works list is
        // the document's works alone, so the split is read only where a line is split by it.
        ObterObra(nullptr, &r);
        // The single work takes the document's whole value with a factor of 1.0, or 0.0 when that
        // value is within the tolerance.
        const double valorDoDocumento = Numero(r, "VALOR");
        obras.push_back({ObterObra(nullptr, nullptr), valorDoDocumento, valorDoDocumento > kTolerancia ? 1.0 : 0.0});
    }
    const double valorPago = Numero(r, "VALORPAGO");
    // Stands in wherever an account is blank, so the line is still written and the entry keeps its
    // amounts.
    const QString marcador = ContaIndefinida();
    int numcad = 0;
    const std::shared_ptr<TCompilador> compilador = CompiladorDoDocumento(r, &numcad);
    const bool adiantamento = TextoDe(r, "Tipo").trimmed() == u"Adiantamento";
    const QString historicoQuitacao = ParametroDaQuitacao(QStringLiteral("CtbHistoricoQui") + sufixo);
    QString contaBanco;
    if (banco > 0)
        contaBanco = LerDaQuitacao(QStringLiteral("select CODCTA from CONTA where CODCONTA=:Chave"), banco).toString().trimmed();
    if (contaBanco.isEmpty())
        contaBanco = marcador;

    // A line of the settlement itself: the person on it, split by works as soon as posted.
    const auto propria = [&](const char *tipo, const QString &conta, bool debito, double valor, const QString &historico) {
        if (linhas.isEditing())
            linhas.post();
        linhas.append();
        linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(conta.trimmed().isEmpty() ? marcador : conta.trimmed());
        linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(debito ? QStringLiteral("D") : QStringLiteral("C"));
        linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
        linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(historico);
        linhas.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(tipo));
        if (numcad > 0)
            linhas.fieldByName(QStringLiteral("NUMCAD")).setValue(numcad);
        linhas.post();
        DistribuirPorObra(obras, linhas);
    };
    // Evaluated once and shared by the bank line and the person's line. The categories receive the
    // unevaluated text along with the compiler instead.
    const QString textoDoBanco = AvaliarHistorico(compilador.get(), historicoQuitacao);

    if (adiantamento) {
        // An advance returned by the counterpart is read from the other side of the person.
        const bool comoCliente = (TextoDe(r, "SITADT").trimmed() == u"D") ? !receber : receber;
        // This path uses neither the tax amounts nor the provision flag: the fixed table and the
        // person's advance account are all it needs.
        TContextoDasLinhas c{r, linhas, compilador.get(), receber, numcad};
        c.banco = contaBanco;
        c.adiantamento = LerDaQuitacao(comoCliente ? QStringLiteral("select CODCTAAdiantamento from CLIENTE where CLIENTE=:Chave")
                                                   : QStringLiteral("select CODCTAAdiantamento from FORNEC where FORNECEDOR=:Chave"),
                                       numcad)
                             .toString()
                             .trimmed();
        c.obras = &obras;
        LancarLinhasFixas(kLinhasDoAdiantamento, c);
        return;
    }

    // A document of no person never had a provision entry (its person line has no account, so the
    // check refuses that entry): its settlement posts the categories, once.
    const bool provisao = numcad > 0 && ContabilizaProvisao(receber, numcad);
    // Any one of the four amounts is enough, so a caller passing only PIS still gets the
    // withholding treatment.
    const bool retencao = tributos > kTolerancia || csll > kTolerancia || cofins > kTolerancia || pis > kTolerancia;
    // The tax lines need the cost centres, and a settlement without provision needs categories and
    // centres. This block guarantees both pointers are set and open for those cases, which is why
    // they are dereferenced further down without a test.
    if (!provisao || retencao) {
        if (!categorias) {
            proprioEV = Abrir(receber ? QStringLiteral("SELECT NUMDOC, CONTAEV, VALOR,id FROM DOCRECEV WHERE DOCRECEV.NUMDOC =:NUMINT")
                                      : QStringLiteral("SELECT NUMDOC, CONTAEV, VALOR,id FROM DOCPAGEV WHERE DOCPAGEV.NUMDOC=:NUMINT"),
                              {numint});
            categorias = proprioEV.get();
        } else if (categorias->findParam(QStringLiteral("NUMINT"))) {
            // The caller's rows stay as the caller holds them: the document's are read into a copy.
            proprioEV = std::make_unique<db::Dataset>(QStringLiteral("qryCategoriasDaQuitacao"));
            proprioEV->setLockType(db::LockType::ReadOnly);
            // The copy reads through the connection of the caller's dataset, and uses the
            // company's only when that dataset has none.
            proprioEV->setConnection(categorias->connection() ? categorias->connection() : &ModuloDados->Empresa);
            proprioEV->setSql(categorias->sqlText());
            proprioEV->paramByName(QStringLiteral("NUMINT")).setValue(numint);
            proprioEV->open();
            categorias = proprioEV.get();
        } else if (!categorias->isActive()) {
            categorias->open();
        }
        abrirCCs();
        // Matters for a dataset handed in by the caller; the one from abrirCCs is already open.
        if (!ccs->isActive())
            ccs->open();
    }

    // Money received debits the bank and money paid credits it. The amount is what was actually
    // paid, whatever the face value.
    propria("Banco na quitação", contaBanco, receber, valorPago, textoDoBanco);

    // Decides whether a difference has somewhere to go. It must find an account in the same cases
    // as the Diferenca lines of LancarLinhasFixas, or the face value would be chosen with no
    // proper account for the gap.
    const auto contaDaDiferenca = [&](const char *coluna, const char *padrao) {
        const QString conta = ContaDaCategoria(TextoDe(r, coluna));
        return conta.isEmpty() ? ParametroDaQuitacao(QString::fromLatin1(padrao) + sufixo).trimmed() : conta;
    };
    const double valor = Numero(r, "VALOR"), desconto = Numero(r, "DESCONTO"), acrescimo = Numero(r, "ACRESCIMO"),
                 outros = Numero(r, "OUTROS");
    // a difference's account is looked for only where there is a difference: most rows have none
    const bool valorDeFace = std::abs(valorPago + csll + cofins + pis - valor) > kTolerancia
                             && ((desconto > kTolerancia && !contaDaDiferenca("CONTAEVDES", "CtbDescontos").isEmpty())
                                 || (acrescimo > kTolerancia && !contaDaDiferenca("CONTAEVACR", "CtbAcrescimos").isEmpty())
                                 || (outros > kTolerancia && !contaDaDiferenca("CONTAEVOUT", "CtbOutros").isEmpty()));
    double valorDaPessoa = valorDeFace ? valor : valorPago;
    // What was paid is net of the withheld taxes, so they are added back: 953.50 paid and 46.50
    // withheld make 1000.00, matching the bank line and the tax lines together. The face value
    // already includes them.
    if (retencao && !valorDeFace)
        valorDaPessoa += tributos;

    if (retencao) {
        // Posts one tax over the cost centres, and nothing for an amount within the tolerance. The
        // person's amount is the base for the split, so it must be settled before this runs.
        const auto reter = [&](double quanto, const QString &categoria, const char *tipo, const QString &modelo) {
            if (quanto > kTolerancia)
                LancarValorPorCC(compilador.get(), modelo, categoria, *ccs, linhas, quanto, valorDaPessoa, !receber,
                                 QString::fromLatin1(tipo), 0);
        };
        if (receber) {
            reter(csll, catCSLL, "CSLL", ParametroDaQuitacao(QStringLiteral("RetencaoCSLLVenda")));
            reter(cofins, catCOFINS, "COFINS", ParametroDaQuitacao(QStringLiteral("COFINSVenda")));
            reter(pis, catPIS, "PIS", ParametroDaQuitacao(QStringLiteral("PISVenda")));
        } else {
            const QString modelo = ParametroDaQuitacao(QStringLiteral("CtbHistoricoProPG"));
            // On a payable, the three taxes together become one line under the combined category,
            // with `tributos` as its amount. If even one is missing, those present are posted
            // separately under their own categories. A receivable has them separate in either
            // case, each with its own text.
            if (csll >= kTolerancia && cofins >= kTolerancia && pis >= kTolerancia) {
                reter(tributos, catTributos, "TF", modelo);
            } else {
                reter(csll, catCSLL, "CSLL", modelo);
                reter(cofins, catCOFINS, "COFINS", modelo);
                reter(pis, catPIS, "PIS", modelo);
            }
        }
    }

    // With a provision, the settlement clears the person's balance, on the side opposite the bank.
    // Without one there is no balance to clear, so the categories are posted now.
    if (provisao) {
        const QString conta = LerDaQuitacao(receber ? QStringLiteral("select CODCTA from CLIENTE where CLIENTE=:Chave")
                                                    : QStringLiteral("select CODCTA from FORNEC where FORNECEDOR=:Chave"),
                                            numcad)
                                  .toString();
        propria("Cadastro na quitação", conta, !receber, valorDaPessoa, textoDoBanco);
    } else {
        // Value and total are the same here, so the whole amount is distributed and no share is
        // taken.
        ContabilizarCategoriasCCs(compilador.get(), historicoQuitacao, *categorias, *ccs, linhas, valorDaPessoa, valorDaPessoa, receber);
    }
    // When the person's line carries the paid value, the differences are already inside it;
    // posting them again would count them twice.
    if (!valorDeFace)
        return;
    TContextoDasLinhas c{r, linhas, compilador.get(), receber, numcad};
    c.obras = &obras;
    LancarLinhasFixas(kLinhasDeDiferenca, c);
}

// Checks the row, generates the lines unless the caller brings them, verifies the totals and only
// then writes the entry. Lines passed in `linhas` are used as they stand, and the bank, tax and
// category arguments then have no effect.
int TContabilizacao::ContabilizarQuitacao(db::Dataset &r, int banco, db::Dataset *linhas, double tributos, double csll, double cofins,
                                          double pis, const QString &catTributos, const QString &catCSLL, const QString &catCOFINS,
                                          const QString &catPIS)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Returning without the entry would let an obligatory posting commit a settlement unposted.
    if (TextoDe(r, "SITPGTO").trimmed().toUpper() != u"Q")
        throw EErro(QStringLiteral("Documento a contabilizar a quitação não está quitado"));
    // A row with no value has nothing to post and returns 0. The check on the situation comes
    // first, so an unsettled row throws even when its value is zero.
    if (Numero(r, "VALOR") < kTolerancia)
        return 0;
    TLoteDeLancamentos lote;
    TMDContabilizacao area(ModuloDados->Empresa);
    db::Dataset &l = linhas ? *linhas : area.qryLcba2;
    if (!linhas)
        GerarLancamentosQuitacao(r, l, banco, nullptr, nullptr, tributos, csll, cofins, pis, catTributos, catCSLL, catCOFINS, catPIS);
    VerificarTotaisLancamento(l);

    QString tabela;
    const bool receber = EhDocumentoAReceber(r, &tabela);
    const int numint = r.fieldByName(QStringLiteral("NUMINT")).value().toInt();
    // The table's name picks the key: DOCREC and DOCPAG are whole documents, and any other table
    // is taken as instalments, with the side choosing between the two kinds.
    TChave chave = TChave::Docrec;
    if (tabela == u"DOCPAG")
        chave = TChave::Docpag;
    else if (tabela != u"DOCREC")
        chave = receber ? TChave::Docrecvc : TChave::Docpagvc;
    return GravarDaQuitacao(area, r, l, QStringLiteral("DATAPGTO"), chave,
                            chave == TChave::Docrecvc || chave == TChave::Docpagvc ? r.fieldByName(QStringLiteral("ID")).value().toInt() : numint);
}

namespace {

// The discounted-receivables account: the bank account's, else the company's. Active is the bank
// look-up's rule (null or 'N'), so an account of any other mark falls back to the company's.
QString ContaDeDuplicatasDescontadas(int banco)
{
    QString conta;
    if (banco > 0)
        conta = LerDaQuitacao(QStringLiteral("select CtbDescDup from CONTA where CODCONTA=:Chave and (INATIVA is null or INATIVA='N')"), banco)
                    .toString()
                    .trimmed();
    return conta.isEmpty() ? ParametroDaQuitacao(QStringLiteral("CtbDescDup")).trimmed() : conta;
}

QString ContaDoBanco(int banco)
{
    return banco > 0 ? LerDaQuitacao(QStringLiteral("select CODCTA from CONTA where CODCONTA=:Chave"), banco).toString().trimmed() : QString();
}

QString Modelo(const char *coluna)
{
    return ParametroDaQuitacao(QString::fromLatin1(coluna));
}

}

// The context is fixed on the receivable side, so the table's debits and credits apply unmirrored.
// `retido` is the withheld amount taken off the lines marked for it.
void TContabilizacao::GerarLancamentosRecebimentoDup(db::Dataset &r, db::Dataset &linhas, int banco, double retido)
{
    ContaIndefinida();
    int numcad = 0;
    std::unique_ptr<TCompilador> e(CriarCompiladorDocumento(r, &numcad));
    TContextoDasLinhas c{r, linhas, e.get(), true, numcad};
    c.banco = ContaDoBanco(banco);
    c.duplicatas = ContaDeDuplicatasDescontadas(banco);
    c.retido = retido;
    LancarLinhasFixas(kLinhasDoRecebimentoDup, c);
}

void TContabilizacao::GerarLancamentosBaixaDup(db::Dataset &r, db::Dataset &linhas, int banco, double csll, double cofins, double pis,
                                               const QString &catCSLL, const QString &catCOFINS, const QString &catPIS)
{
    int numcad = 0;
    std::unique_ptr<TCompilador> e(CriarCompiladorDocumento(r, &numcad));
    const double retido = csll + cofins + pis;
    // OUTROS and the financial fee count by size, whatever their sign, as reductions of the entry
    // value.
    const double ajustes = Numero(r, "DESCONTO") + std::abs(Numero(r, "OUTROS")) + std::abs(Numero(r, "Taxa Financeira"));
    const double pago = Numero(r, "VALORPAGO");
    double retidoLancado = 0;
    // Taxes are posted only if the payment shows they were really withheld. For 1000 with a
    // discount of 20 and taxes of 46.50, a payment of 933.50 matches and the tax lines are
    // written; a payment of 980 does not, and `retidoLancado` stays 0.
    if (std::abs(pago - (Numero(r, "VALORLCTO") - ajustes - retido)) < kTolerancia && retido > kTolerancia) {
        auto ccs = Abrir(QStringLiteral("select NUMINT as NUMDOC,CentroDeCusto as CONTACC,VALOR,Categoria as CONTAEV,ID from "
                                        "ListaCCeCat( NULL, NULL, NULL, :NUMINT, 'R', :VALORDOC )"),
                         {r.fieldByName(QStringLiteral("NUMINT")).value().toInt(), Numero(r, "VALOR")});
        // Both arrays run parallel to kRetencoesDaBaixaDup, in the order CSLL, COFINS, PIS.
        // Changing the order or the length of that table means changing them too.
        const double valores[] = {csll, cofins, pis};
        const QString categorias[] = {catCSLL, catCOFINS, catPIS};
        for (size_t i = 0; i < kRetencoesDaBaixaDup.size(); ++i) {
            if (valores[i] <= kTolerancia)
                continue;
            LancarValorPorCC(e.get(), Modelo(kRetencoesDaBaixaDup[i].historico), categorias[i], *ccs, linhas, valores[i], pago, false,
                             QString::fromLatin1(kRetencoesDaBaixaDup[i].tipo), 0);
            retidoLancado += valores[i];
        }
    }
    ContaIndefinida();
    TContextoDasLinhas c{r, linhas, e.get(), true, numcad};
    c.duplicatas = ContaDeDuplicatasDescontadas(banco);
    c.cliente = LerDaQuitacao(QStringLiteral("select CODCTA from CLIENTE where CLIENTE=:Chave"), numcad).toString().trimmed();
    // Only what was posted as withheld comes off: taxes left unposted would unbalance the entry.
    c.retido = retidoLancado;
    LancarLinhasFixas(kLinhasDaBaixaDup, c);
}

// `doRecebivel` changes only where the person and the texts come from: the receivable that NUMDESC
// points to instead of the row itself. The amounts are read from `r` either way.
void TContabilizacao::GerarLancamentosEstornoDup(db::Dataset &r, db::Dataset &linhas, bool doRecebivel, int banco)
{
    ContaIndefinida();
    int numcad = 0;
    std::unique_ptr<TCompilador> e;
    if (doRecebivel) {
        auto recebivel = Abrir(QStringLiteral("select * from DOCREC where NUMINT=:NUMINT"), {r.fieldByName(QStringLiteral("NUMDESC")).value()});
        e.reset(CriarCompiladorDocumento(*recebivel, &numcad));
    } else {
        e.reset(CriarCompiladorDocumento(r, &numcad));
    }
    TContextoDasLinhas c{r, linhas, e.get(), true, numcad};
    c.banco = ContaDoBanco(banco);
    c.duplicatas = ContaDeDuplicatasDescontadas(banco);
    LancarLinhasFixas(kLinhasDoEstornoDup, c);
}

// Maps the kind of review to its generator; any number outside 1 to 4 is an ordinary settlement.
// Kinds 3 and 4 are the same reversal, seen from the row and from its receivable. Nothing is
// written here: the lines can go back through `linhas` to the method that writes the entry.
void TContabilizacao::GerarLancamentosDaRevisao(int tipo, db::Dataset &r, db::Dataset &linhas, int banco, const TValoresDaRevisao &v,
                                                db::Dataset *categorias, db::Dataset *linhasCC)
{
    switch (tipo) {
    case 1: GerarLancamentosRecebimentoDup(r, linhas, banco, v.Tributos); break;
    case 2: GerarLancamentosBaixaDup(r, linhas, banco, v.CSLL, v.COFINS, v.PIS, v.CategoriaCSLL, v.CategoriaCOFINS, v.CategoriaPIS); break;
    case 3: GerarLancamentosEstornoDup(r, linhas, false, banco); break;
    case 4: GerarLancamentosEstornoDup(r, linhas, true, banco); break;
    default:
        GerarLancamentosQuitacao(r, linhas, banco, categorias, linhasCC, v.Tributos, v.CSLL, v.COFINS, v.PIS, v.CategoriaTributos,
                                 v.CategoriaCSLL, v.CategoriaCOFINS, v.CategoriaPIS);
    }
    // Runs for every kind, after all lines exist. The Contabilizar methods do not group the lines
    // they generate themselves.
    Agrupar(linhas);
}

// Requires situation Q and dates the entry by the payment. `retido` matters only when the lines
// are generated here.
int TContabilizacao::ContabilizarDescontoRecebimento(db::Dataset &r, int banco, db::Dataset *linhas, double retido)
{
    if (TextoDe(r, "SITPGTO").trimmed().toUpper() != u"Q")
        throw EErro(QStringLiteral("Documento a contabilizar o desconto não está quitado"));
    TMDContabilizacao area(ModuloDados->Empresa);
    db::Dataset &l = linhas ? *linhas : area.qryLcba2;
    if (!linhas)
        GerarLancamentosRecebimentoDup(r, l, banco, retido);
    VerificarTotaisLancamento(l);
    return GravarDaQuitacao(area, r, l, QStringLiteral("DATAPGTO"), TChave::Docrec, r.fieldByName(QStringLiteral("NUMINT")).value().toInt());
}

// Unlike the receipt, the write-off requires situation B and is dated by DATASIT, the date of the
// situation, not by the payment date.
int TContabilizacao::ContabilizarDescontoBaixa(db::Dataset &r, int banco, db::Dataset *linhas, double csll, double cofins, double pis,
                                               const QString &catCSLL, const QString &catCOFINS, const QString &catPIS)
{
    if (TextoDe(r, "SITPGTO").trimmed().toUpper() != u"B")
        throw EErro(QStringLiteral("Documento a contabilizar o desconto não está baixado"));
    TMDContabilizacao area(ModuloDados->Empresa);
    db::Dataset &l = linhas ? *linhas : area.qryLcba2;
    if (!linhas)
        GerarLancamentosBaixaDup(r, l, banco, csll, cofins, pis, catCSLL, catCOFINS, catPIS);
    VerificarTotaisLancamento(l);
    return GravarDaQuitacao(area, r, l, QStringLiteral("DATASIT"), TChave::Docrec, r.fieldByName(QStringLiteral("NUMINT")).value().toInt());
}

// The reversal is keyed as a payable, although its lines come from a table applied on the
// receivable side. Lines generated here take the person from the row itself, since `doRecebivel`
// is passed as false.
int TContabilizacao::ContabilizarDescontoEstorno(db::Dataset &r, int banco, db::Dataset *linhas)
{
    TMDContabilizacao area(ModuloDados->Empresa);
    db::Dataset &l = linhas ? *linhas : area.qryLcba2;
    if (!linhas)
        GerarLancamentosEstornoDup(r, l, false, banco);
    VerificarTotaisLancamento(l);
    return GravarDaQuitacao(area, r, l, QStringLiteral("DATAPGTO"), TChave::Docpag, r.fieldByName(QStringLiteral("NUMINT")).value().toInt());
}

}
