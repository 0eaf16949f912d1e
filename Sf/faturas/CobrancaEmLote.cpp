/*
 * Generates batches of receivables, service notes and student charges from a template, one
 * document per person and month up to a final month. The three Gerar functions describe each
 * receivable as a TCobrancaAGravar and pass it to Gravar; monitors' payables take a parallel path
 * through GravarPagamento. Both write each document in its own transaction, either through a
 * TGravadorDaCobranca or by direct SQL, so a failure is counted and reported while the run goes
 * on. One TResultadoDaCobranca accompanies the run, carrying its counts, the saved numbers and the
 * batch register's id. Cancelling stops before the next person or month and keeps what was
 * committed.
 */
#include "Sf/faturas/CobrancaEmLote.h"

#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "Cb/provisao/Provisao.h"
#include "Repositorio/script/Compilador.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/faturas/Mensalidades.h"
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace sf::faturas {

namespace {

// Binds the values by position, not by name, so their order must follow the order of the
// parameters in the SQL. The loop stops at the shorter of the two lists. The caller owns the open,
// read-only data set.
std::unique_ptr<db::Dataset> Abrir(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&c);
    d->setSql(sql);
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// Binds by position as Abrir does, but runs a statement that returns no rows. It has no
// transaction of its own: the writers below call it under the guard they opened on the same
// connection.
void Executar(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
}

// Blank text becomes a null QVariant, so optional columns are stored as null rather than as empty
// strings; other text is trimmed.
QVariant Texto(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Must be called right after the insert and on the same connection, before another insert changes
// the answer. No row or a null gives 0, which the callers turn into an exception that rolls the
// document back.
int UltimoNumero(db::Connection &c)
{
    const auto d = Abrir(c, QStringLiteral("select scope_identity()"));
    return d->isEmpty() || d->field(0).isNull() ? 0 : d->field(0).asInteger();
}

} // namespace

std::vector<TPessoaDaCobranca> SelecionarPessoas(db::Connection &geral, const TOpcoesDaCobranca &o)
{
    // The class counts only when it is filled in and not ignored; the same flag adds both the
    // condition and the join, which must go together. With neither class nor numbers the query has
    // no where clause and selects the whole register.
    const bool comClasse = !o.IgnorarClasse && !o.Classe.trimmed().isEmpty();
    QStringList condicoes;
    QVariantList valores;
    if (comClasse) {
        condicoes << QStringLiteral("classcad.classe = :CLASSE");
        valores << o.Classe.trimmed();
    }
    if (!o.Numeros.trimmed().isEmpty()) {
        TInfoCampoFiltro numcad;
        numcad.Nome = QStringLiteral("numcad");
        numcad.NomeCompleto = QStringLiteral("cadastro.numcad");
        numcad.TipoDado = db::FieldType::Integer;
        // The typed numbers go through the filter builder as if the user had filtered the field
        // numcad, described here as an integer column. The parentheses added around the result
        // keep an "or" inside it from escaping the "and" that joins it to the class.
        const QString filtro = MontarFiltroSQL(QStringLiteral("numcad: ") + o.Numeros.trimmed(), {numcad});
        if (!filtro.isEmpty())
            condicoes << QStringLiteral("(") + filtro + QStringLiteral(")");
    }
    QString sql = QStringLiteral("select distinct cadastro.numcad, cadastro.nomecad from cadastro");
    if (comClasse)
        sql += QStringLiteral(" inner join classcad on cadastro.numcad = classcad.numcad");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by cadastro.numcad");
    const auto d = Abrir(geral, sql, valores);
    std::vector<TPessoaDaCobranca> r;
    for (d->first(); !d->eof(); d->next())
        r.push_back({d->field(0).asInteger(), d->field(1).asString().trimmed()});
    return r;
}

int MesesDaCobranca(const QDate &emissao, const QDate &mesFinal)
{
    if (!emissao.isValid() || !mesFinal.isValid())
        return -1;
    // Counts calendar months and ignores the days. From November to February of the next year it
    // gives 12 + 2 - 11 = 3, and the callers loop from 0 to 3, which makes four documents. The
    // same month gives 0, so one document. An invalid date gives -1 and an earlier final month a
    // negative number; in both cases the loops do not run.
    return (mesFinal.year() - emissao.year()) * 12 + mesFinal.month() - emissao.month();
}

QString DocumentoJaGerado(int numint)
{
    return QStringLiteral("Documento a receber número ") + QString::number(numint) + QStringLiteral(" já foi gerado para esta pessoa");
}

namespace {

// One charge as it is written.
struct TCobrancaAGravar {
    int Cliente = 0;
    // Stays an invalid QVariant, bound as null, for charges without a student.
    QVariant Aluno;
    QString CODDOC, OPERACAO, HISTORICO, CODCONTA;
    QDate DATAEMI, DATAVENC;
    double Valor = 0;
    std::vector<TLinhaDeClassificacao> Categorias, Centros;
    // Looks for the same customer, code, value and due day. DuplicidadePeloAluno is tested first
    // and replaces this check when both are set.
    bool VerificarDuplicidade = false;
    bool PeloCadastro = false;  // the classification its person gives, not the template's
    bool DuplicidadePeloAluno = false;  // enrolments: the same person, student, code and value
    // a service note: its kind, its items and its instalments
    QString Tipo;
    // Items and instalments reach the document only through a TGravadorDaCobranca; the direct SQL
    // path does not write them.
    std::vector<TItemDaNota> Itens;
    std::vector<TParcelaDaNota> Parcelas;
    // a student's own charge that posts its provision: the month's split and the class's options
    const TMesDoAluno *Mes = nullptr;
    // Mes and Turma are borrowed and work as a pair: the student's provision is built only when
    // both are set. What they point to must live until Gravar returns.
    const TOpcoesDaTurma *Turma = nullptr;
    // the kind its provision entry is built as: a charge's 6, an enrolment's 0
    int TipoDaProvisao = 6;
    // the transfers between cost centres it carries, and the ISS a note's customer withholds
    bool Transferir = false;
    // Borrowed from the note's template; Gravar copies its contents into the document it hands
    // over.
    const TModeloDeNota::TISSDaNota *ISS = nullptr;
};

// The student's provision entry through the posting engine, inside the charge's transaction:
// the student's account, the grants billed to no one, the tuition on the document's first
// category and the fees on their own, every line on the single cost centre.
// The lines into the posting area's dataset, merged; returns the debits (0: no entry).
double MontarProvisaoDoAluno(ctb::TMDContabilizacao &area, const TCobrancaAGravar &g)
{
    // Both g.Turma and g.Mes are dereferenced here, so callers must have checked that they are
    // set.
    const TOpcoesDaTurma &t = *g.Turma;
    const std::vector<TLancamentoDaProvisao> lancamentos = ProvisaoDoAluno(*g.Mes, g.Cliente);
    if (lancamentos.empty())
        return 0;
    db::Dataset &linhas = area.qryLcba2;
    const QString primeira = g.Categorias.empty() ? QString() : g.Categorias.front().Conta;
    double debitos = 0;
    for (const TLancamentoDaProvisao &l : lancamentos) {
        const bool credito = l.DC == 'C';
        // Only debits are summed, since the result is the entry's total and the credits are its
        // other side.
        if (!credito)
            debitos += l.Valor;
        // The student's own account is resolved from the register by his number; the other lines
        // are resolved from a category. Both kinds take the class's single cost centre.
        if (l.Conta == QLatin1StringView(ContaDoAluno)) {
            ctb::TContabilizacao::LancarContaDoCadastro(nullptr, l.Historico, linhas, l.Valor, false, g.Cliente, t.CentroDeCusto, credito);
            continue;
        }
        // The marker PrimeiraCategoria stands for the document's first category, which is known
        // only now; other labels are looked up in the class's options. An empty category throws,
        // and because this runs inside the charge's transaction the whole charge is undone, not
        // just its entry.
        const QString categoria = l.Conta == QLatin1StringView(PrimeiraCategoria) ? primeira : t.CategoriaDaProvisao(l.Conta);
        if (categoria.isEmpty())
            throw EErro(QString::fromUtf8("Categoria não definida para \"") + l.Conta + QString::fromUtf8("\" na provisão do aluno nº ") +
                        QString::number(g.Cliente));
        ctb::TContabilizacao::LancarContaDaCategoria(nullptr, l.Historico, linhas, l.Valor, categoria, t.CentroDeCusto, credito,
                                                     QStringLiteral("Categoria"), 0, g.Cliente);
    }
    // Merging comes after the loop, so the debits returned are the sum of the lines as they were
    // split, rounded once at the end.
    ctb::TContabilizacao::Agrupar(linhas);
    return Arredondar(debitos);
}

// The student's lines as the document editor takes them.
std::vector<QVariantMap> LinhasDaProvisaoDoAluno(db::Connection &c, const TCobrancaAGravar &g)
{
    ctb::TMDContabilizacao area(c);
    std::vector<QVariantMap> r;
    // No debits means no entry, and the document receives an empty list instead of lines that add
    // up to nothing.
    if (MontarProvisaoDoAluno(area, g) <= kTolerancia)
        return r;
    db::Dataset &linhas = area.qryLcba2;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        QVariantMap l;
        for (const char *coluna : {"A02_CODCTA", "A02_D_C", "A02_VALOR", "A02_HISTOR", "NUMCAD", "CONTACC", "Tipo"})
            if (const db::Field *f = linhas.findField(QString::fromLatin1(coluna)); f && !f->isNull())
                l.insert(QString::fromLatin1(coluna), f->value());
        r.push_back(std::move(l));
    }
    return r;
}

void GravarProvisaoDoAluno(db::Connection &c, const TModeloDeCobranca &m, const TCobrancaAGravar &g, int numint)
{
    ctb::TMDContabilizacao area(c);
    const double debitos = MontarProvisaoDoAluno(area, g);
    // A total within the tolerance writes no entry, and the charge is saved without one.
    if (debitos <= kTolerancia)
        return;
    db::Dataset &linhas = area.qryLcba2;
    ctb::TCabecalhoDoLancamento cabecalho;
    cabecalho.Data = g.DATAEMI;
    cabecalho.Filial = m.FILIAL.trimmed();
    cabecalho.Tipo = QString::fromUtf8("Provisão");
    // Ties the entry to the receivable, so the document must already have its number when this is
    // called.
    cabecalho.ChaveDocrec = numint;
    ctb::TContabilizacao::GravarLancamento(area, cabecalho, linhas, debitos, true);
}

// What a typed document of the person gets: the register's category for the whole value, and
// the register's cost centre, else the place's; nothing when the register names no category.
void ClassificarPeloCadastro(db::Connection &c, const QString &local, TCobrancaAGravar &g, double valor)
{
    // Both lists are emptied first, so each early exit leaves the charge with no classification
    // rather than with a mixture. An inactive person finds no row and ends the same way as one
    // without a category.
    g.Categorias.clear();
    g.Centros.clear();
    // the register lives with the shared tables
    const auto cadastro = Abrir(ModuloDados->Geral, QStringLiteral("select CONTAEV, CONTACC from CADASTRO where NUMCAD = :NUMCAD "
                                                  "and coalesce(Inativo, 'N') = 'N'"),
                                {g.Cliente});
    const QString categoria = cadastro->isEmpty() ? QString() : cadastro->field(0).asString().trimmed();
    if (categoria.isEmpty())
        return;
    g.Categorias = {{categoria, {}, valor}};
    QString centro = cadastro->field(1).asString().trimmed();
    // The place is consulted only when the person has no cost centre, and only a place that
    // belongs to a branch counts. When neither gives a centre the category stays and the centre
    // list remains empty.
    if (centro.isEmpty() && !local.trimmed().isEmpty()) {
        const auto l = Abrir(c, QStringLiteral("select CONTACC from LOCAL where FILIAL is not null and LOCAL = :LOCAL"), {local.trimmed()});
        centro = l->isEmpty() ? QString() : l->field(0).asString().trimmed();
    }
    if (!centro.isEmpty())
        g.Centros = {{centro, categoria, valor}};
}

QString PrimeiroTexto(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    // No row, a null and a blank text all come back as an empty string, so callers need a single
    // test for "not configured".
    const auto d = Abrir(c, sql, valores);
    return d->isEmpty() || d->field(0).isNull() ? QString() : d->field(0).asString().trimmed();
}

QString ContaPelaRegra(const QString &regra, const QString &chave, const char *tabela, const char *coluna, const char *variavel)
{
    // An empty rule gives an empty account without calling the resolver. Otherwise the key, here a
    // cost centre, is handed over with the table, column and variable name that the rule may refer
    // to.
    return regra.isEmpty() ? QString()
                           : ctb::TContabilizacao::ResolverConta(regra, chave, QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                                                                QString::fromLatin1(variavel));
}

// The provision entry of a saved charge (a receivable of kind 6) or monitor's payable (kind 0),
// pending, with no items or taxes, built by the posting engine's builders from its rows as the
// editor builds a typed one's, and written inside its transaction.
void GravarProvisaoDoDocumento(db::Connection &c, int numint, bool receber, int tipo)
{
    // The side's name is also the prefix of its detail tables: DOCREC leads to DOCRECEV and
    // DOCRECCC, DOCPAG to DOCPAGEV and DOCPAGCC. The %1 left in the second text is filled later
    // with the account column wanted.
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString pessoas = receber ? QStringLiteral("select %1 from CLIENTE where CLIENTE = :N") : QStringLiteral("select %1 from FORNEC where FORNECEDOR = :N");
    namespace pv = ctb::provisao;
    db::Dataset documento;
    documento.setConnection(&c);
    // The document is read back from its saved rows on the same connection, inside the still open
    // transaction. The inserts of the header, the classification and the transfers must therefore
    // come before this call, or the entry would be built without them.
    documento.setSql(QStringLiteral("select * from %1 where NUMINT = :NUMINT").arg(lado));
    documento.params()[0].setValue(numint);
    documento.open();
    if (documento.isEmpty())
        return;
    const auto campo = [&](const char *nome) { return documento.fieldByName(QString::fromLatin1(nome)); };
    pv::TEntradaDaProvisao p;
    p.Tipo = tipo;
    p.Receber = receber;
    p.Situacao = campo("SITPGTO").asString().trimmed();
    p.Valor = Arredondar(campo("VALORLCTO").asFloat());
    p.Base = campo("VALORLCTO").asFloat();
    p.Cadastro = campo(receber ? "CLIENTE" : "FORNECEDOR").asInteger();
    // Runs a query for this document and passes each row to the callback; it serves categories,
    // centres and transfers alike.
    const auto linhas = [&](const QString &sql, auto &&acrescentar) {
        const auto d = Abrir(c, sql, {numint});
        for (d->first(); !d->eof(); d->next())
            acrescentar(*d);
    };
    linhas(QStringLiteral("select CONTAEV, VALOR from %1EV where NUMDOC = :N order by 1").arg(lado),
           [&](db::Dataset &d) { p.Categorias.push_back({d.field(0).asString().trimmed(), d.field(1).asFloat()}); });
    linhas(QStringLiteral("select CONTACC, VALOR, CONTAEV from %1CC where NUMDOC = :N order by 1").arg(lado), [&](db::Dataset &d) {
        p.Centros.push_back({d.field(0).asString().trimmed(), d.field(1).asFloat(), d.field(2).asString().trimmed(), 0});
    });
    // One missing side is enough: a document with categories but no cost centres also counts as
    // unclassified.
    p.SemClassificacao = p.Categorias.empty() || p.Centros.empty();
    // the transfers it carries: the entry moves their amounts between the cost centres
    if (receber)
        linhas(QStringLiteral("select numint, contacc, contaev from DOCTRF where ChaveDocrec = :N order by numint"), [&](db::Dataset &d) {
            // A transfer is read in two levels: its header gives category and origin centre, and a
            // second query by the header's number gives the destinations. The fields are passed in
            // the struct's order, category first, which is not the order of the select.
            pv::TTransferenciaDaProvisao t{d.field(2).asString().trimmed(), d.field(1).asString().trimmed(), {}};
            const auto destinos = Abrir(c, QStringLiteral("select CONTACC, VALOR, CONTAEV from doctrfds where NUMINT = :N order by id"),
                                        {d.field(0).asInteger()});
            for (destinos->first(); !destinos->eof(); destinos->next())
                t.Detalhes.push_back({destinos->field(0).asString().trimmed(), destinos->field(1).asFloat(),
                                      destinos->field(2).asString().trimmed(), 0});
            p.Transferencias.push_back(std::move(t));
        });
    p.TransferenciasAbertas = !p.Transferencias.empty();
    p.Contabiliza = true;
    // The person's own setting is asked only when there is a person; without one the provision is
    // treated as allowed.
    p.ProvisaoDoCadastro = p.Cadastro <= 0 || ctb::TContabilizacao::ContabilizaProvisao(receber, p.Cadastro);
    p.HistoricoRC = PrimeiroTexto(c, QStringLiteral("select CtbHistoricoProRC from PEMPRESA"));
    p.HistoricoPG = PrimeiroTexto(c, QStringLiteral("select CtbHistoricoProPG from PEMPRESA"));
    try {
        p.ContaIndefinida = ctb::TContabilizacao::ContaIndefinida();
    } catch (const std::exception &) {
        // no mask: the builders refuse only where an account is missing
    }
    const QString local = campo("LOCAL").asString().trimmed();
    if (!local.isEmpty()) {
        // The branch comes from the document's place, not from its FILIAL column. All the columns
        // of the branch's row are copied by name as text, so the builders can look them up without
        // another query.
        p.Filial.Codigo = PrimeiroTexto(c, QStringLiteral("select FILIAL from LOCAL where LOCAL = :L"), {local});
        if (!p.Filial.Codigo.isEmpty()) {
            const auto f = Abrir(c, QStringLiteral("select * from FILIAL where FILIAL = :F"), {p.Filial.Codigo});
            if (!f->isEmpty())
                for (int i = 0; i < f->fieldCount(); ++i)
                    p.Filial.Colunas[f->field(i).fieldName()] = f->field(i).asString();
        }
    }
    p.Origem = p.Filial;
    // This callback and the next two hold the connection by reference and query it when the
    // builder asks for an account. They are valid only while this function runs, which is enough
    // because the rebuild happens below.
    p.ContaDaCategoria = [&c](const QString &categoria, const QString &centro) {
        return ContaPelaRegra(PrimeiroTexto(c, QStringLiteral("select CODCTA from EVENTO where CONTAEV = :C"), {categoria}), centro, "LCBA9",
                              "CONTACC", "CentroCusto");
    };
    p.ContaDoCadastro = [&c, pessoas](bool, int cadastro, const QString &centro) {
        return ContaPelaRegra(PrimeiroTexto(c, pessoas.arg(QStringLiteral("CODCTA")), {cadastro}), centro, "LCBA9", "CONTACC", "CentroCusto");
    };
    p.AdiantamentoDoCadastro = [&c, pessoas](bool, int cadastro, const QString &centro) {
        return ContaPelaRegra(PrimeiroTexto(c, pessoas.arg(QStringLiteral("CODCTAAdiantamento")), {cadastro}), centro, "LCBA9", "CONTACC",
                              "CentroCusto");
    };
    p.ContaGuardadaDoCadastro = PrimeiroTexto(c, pessoas.arg(QStringLiteral("CODCTA")), {p.Cadastro});
    std::shared_ptr<TCompilador> compilador;
    try {
        compilador.reset(ctb::TContabilizacao::CriarCompiladorDocumento(documento));
    } catch (const std::exception &) {
        // a document without its person: the templates stay as they are
    }
    // The lambda shares ownership of the compiler, so it lives as long as the callback. It may
    // hold null when its creation failed above, and that null is passed on with the template.
    p.Avaliar = [compilador](const QString &modelo) { return ctb::TContabilizacao::AvaliarHistorico(compilador.get(), modelo); };
    const pv::TResultadoDaProvisao r = pv::Reconstruir(p);
    // Outcomes other than Linhas and SemLinhas end quietly: the document is kept and no entry is
    // written. An exception from the builder, by contrast, travels up to the writer and undoes the
    // document.
    if (r.Desfecho != pv::TDesfecho::Linhas && r.Desfecho != pv::TDesfecho::SemLinhas)
        return;
    std::vector<TLinhaContabil> lancamento;
    double debitos = 0;
    for (const pv::TLinhaDaProvisao &l : r.Linhas) {
        lancamento.push_back({l.Conta, l.Lado, l.Valor, l.Historico, l.Tipo, l.CentroDeCusto, {}, l.Cadastro, l.Obra});
        if (l.Lado == u'D')
            debitos += l.Valor;
    }
    ctb::TCabecalhoDoLancamento cabecalho;
    cabecalho.Data = campo("DATAEMI").asDateTime().date();
    // The branch found through the place wins, and the document's own FILIAL column is the
    // fallback.
    cabecalho.Filial = p.Filial.Codigo.isEmpty() ? campo("FILIAL").asString().trimmed() : p.Filial.Codigo;
    cabecalho.Tipo = QString::fromUtf8("Provisão");
    (receber ? cabecalho.ChaveDocrec : cabecalho.ChaveDocpag) = numint;
    // The chained choice above sets just one of the two keys, so the entry belongs either to a
    // receivable or to a payable. The total is the sum of the debit lines, rounded once.
    GravarLancamentoContabil(c, cabecalho, lancamento, Arredondar(debitos), !lancamento.empty());
}

// The charge's transfers between cost centres. Its classification kept, the template's transfers
// come with it, scaled to its value; classified by its person, the apportionment code typed for
// the transfer spreads its first cost centre's amount from that centre by the code's table.
std::vector<TTransferenciaDoModelo> TransferenciasDaCobranca(const TModeloDeCobranca &m, const TCobrancaAGravar &g, const TCobrancaAGravar &linhas,
                                                             double valor)
{
    std::vector<TTransferenciaDoModelo> transferencias;
    if (!g.PeloCadastro) {
        // With a template of 200 and a charge of 150 the factor is 0.75, so a transfer whose
        // destinations total 80 becomes 60, spread in the same proportions. A template value
        // within the tolerance cannot be divided by and uses a factor of 1.
        const double fator = m.VALORLCTO > kTolerancia ? valor / m.VALORLCTO : 1.0;
        for (const TTransferenciaDoModelo &t : m.Transferencias) {
            TTransferenciaDoModelo copia = t;
            double total = 0;
            for (const auto &d : t.Destinos)
                total += d.Valor;
            // Destinations that total nothing give no basis for a proportion, so the transfer is
            // kept with an empty list.
            copia.Destinos = total > kTolerancia ? Ratear(Arredondar(total * fator), total, t.Destinos) : std::vector<TLinhaDeClassificacao>{};
            transferencias.push_back(std::move(copia));
        }
    } else if (!m.RateioDaTransferencia.trimmed().isEmpty() && !linhas.Centros.empty()) {
        const TLinhaDeClassificacao &origem = linhas.Centros.front();
        TTransferenciaDoModelo t;
        t.CONTACC = origem.Conta;
        // The centre's own category comes first, then the first category of the classification,
        // then none. It matters beyond the label, because the apportionment table below is looked
        // up with this category.
        t.CONTAEV = !origem.Categoria.trimmed().isEmpty() ? origem.Categoria : linhas.Categorias.empty() ? QString() : linhas.Categorias.front().Conta;
        t.HISTORICO = m.Transferencias.empty() ? QString() : m.Transferencias.front().HISTORICO;
        // the origin centre's share of the charge, as its rows were scaled to the charge's value
        double total = 0, montante = 0;
        for (const auto &l : linhas.Centros) {
            total += l.Valor;
            // One centre may appear on several rows, one per category, so all its rows are added,
            // compared without regard to case. With rows of 60 for the origin and 40 for another
            // centre, and a charge of 150, the amount to transfer is 60 * 150 / 100 = 90.
            if (l.Conta.compare(origem.Conta, Qt::CaseInsensitive) == 0)
                montante += l.Valor;
        }
        if (total > kTolerancia)
            montante = Arredondar(montante * valor / total);
        std::vector<TLinhaDeClassificacao> partes;
        // The percentages are stored where values normally go and act as weights. Lines of 30 and
        // 70 add up to 100, so an amount of 90 is split into 27 and 63. As the sum is the divisor,
        // the table need not add up to 100.
        for (const sf::LinhaDeRateio &r : sf::TabelaDeRateio(t.CONTAEV, m.RateioDaTransferencia.trimmed()))
            partes.push_back({r.ContaCC, t.CONTAEV, r.Porcentual});
        double soma = 0;
        for (const auto &p : partes)
            soma += p.Valor;
        if (soma > kTolerancia)
            t.Destinos = Ratear(montante, soma, partes);
        transferencias.push_back(std::move(t));
    }
    // A transfer without an origin centre moves money from nowhere, so it is dropped for both
    // callers, whichever branch produced it.
    std::erase_if(transferencias, [](const TTransferenciaDoModelo &t) { return t.CONTACC.trimmed().isEmpty(); });
    return transferencias;
}

void GravarTransferencias(db::Connection &c, const TModeloDeCobranca &m, const TCobrancaAGravar &g, const TCobrancaAGravar &linhas, int numint,
                          double valor)
{
    // Takes the same list that the other save path puts in its document, so both ways of saving
    // transfer the same amounts.
    for (const TTransferenciaDoModelo &t : TransferenciasDaCobranca(m, g, linhas, valor)) {
        if (t.CONTACC.trimmed().isEmpty())
            continue;
        Executar(c, QStringLiteral("insert into DOCTRF (tipo, contacc, contaev, historico, datavenc, chavedocrec, sitpgto) "
                                   "values ('P', :CONTACC, :CONTAEV, :HISTORICO, :DATAVENC, :CHAVE, 'P')"),
                 {t.CONTACC.trimmed(), Texto(t.CONTAEV), Texto(t.HISTORICO), g.DATAVENC, numint});
        // The header's number must be read before the first destination is inserted, because the
        // destinations refer to it.
        const int trf = UltimoNumero(c);
        if (trf < 1)
            throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
        for (const TLinhaDeClassificacao &d : t.Destinos)
            Executar(c, QStringLiteral("insert into doctrfds (NUMINT, CONTACC, CONTAEV, VALOR) values (:NUMINT, :CONTACC, :CONTAEV, :VALOR)"),
                     {trf, d.Conta.trimmed(), Texto(d.Categoria), d.Valor});
    }
}

// The batch register's id, written inside the first saved document's transaction (charge code or
// class given); 0 when the run keeps none.
int RegistroDaCorrida(db::Connection &c, const TOpcoesDaCobranca &o, const TResultadoDaCobranca &r)
{
    const bool comRegistro = !o.CodigoDaCobranca.trimmed().isEmpty() || !o.Classe.trimmed().isEmpty() || !o.Turma.trimmed().isEmpty();
    // Once a committed document has set r.Registro, the following ones reuse that id and the
    // register is inserted once per run. When no code, class or group is given, r.Registro is
    // returned as it stands, which is 0 in a run that never made one.
    if (!comRegistro || r.Registro > 0)
        return r.Registro;
    Executar(c, QString::fromUtf8("insert into [Cobrança] ([Código], [Descrição], Turma, Data) values (:CODIGO, :DESCRICAO, :TURMA, getdate())"),
             {Texto(o.CodigoDaCobranca), Texto(o.Classe), Texto(o.Turma)});
    // The id is returned and not stored in r here. The caller stores it only after its commit: if
    // the document fails, the register row is rolled back with it, and the next document must
    // insert a new one instead of pointing to a row that is gone.
    const int registro = UltimoNumero(c);
    if (registro < 1)
        throw EErro(QStringLiteral("O registro da geração de cobrança não foi gravado"));
    return registro;
}

// Writes one charge in its own transaction, with the batch register when it is the first; counts
// it and tells it. A failure rolls back this charge alone.
void Gravar(db::Connection &c, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o, const TPessoaDaCobranca &p, int mes,
            const TCobrancaAGravar &g, TResultadoDaCobranca &r, TAcompanhamentoDaCobranca &a, TGravadorDaCobranca *gravador = nullptr)
{
    // Rounded once at the start, so the duplicate check, the stored value and the split of the
    // classification all use the same amount.
    const double valor = Arredondar(g.Valor);
    int numint = 0;
    QString erro;
    // its entry's failing rules and templates, told with the document rather than lost
    ctb::TErrosDoLancamento doLancamento;
    try {
        // The test sits inside the try, so a charge without a positive value is counted and
        // reported as a failure like the others, and no transaction is opened for it.
        if (valor <= kTolerancia)
            throw EErro(QString::fromUtf8(ValorNaoPositivo));
        // Leaving the block without commit undoes everything written since this line. An exception
        // therefore reaches the handler below with the charge already rolled back.
        db::TransactionGuard transacao(c);
        // Enrolments are compared without a due date, since a later run may give the same
        // enrolment another date. The check reads inside the transaction, so it also sees the
        // documents this run has already committed.
        if (g.DuplicidadePeloAluno) {
            const auto dup = Abrir(c, QStringLiteral("select top 1 numint from docrec where cliente = :NUMCAD and Aluno = :ALUNO "
                                                     "and Valorlcto = :VALORLCTO and coddoc = :CODDOC"),
                                   {g.Cliente, g.Aluno, valor, g.CODDOC.trimmed()});
            if (!dup->isEmpty())
                throw EErro(DocumentoJaGerado(dup->field(0).asInteger()));
        } else if (g.VerificarDuplicidade) {
            // the due day, whatever time of day a document typed elsewhere stored with it
            const auto dup = Abrir(c, QStringLiteral("select top 1 numint from docrec where cliente = :NUMCAD and datavenc >= :DATAVENC "
                                                     "and datavenc < :DIASEGUINTE and Valorlcto = :VALORLCTO and coddoc = :CODDOC"),
                                   {g.Cliente, QDateTime(g.DATAVENC, QTime(0, 0)), QDateTime(g.DATAVENC.addDays(1), QTime(0, 0)), valor,
                                    g.CODDOC.trimmed()});
            if (!dup->isEmpty())
                throw EErro(g.Tipo.isEmpty() ? DocumentoJaGerado(dup->field(0).asInteger()) : NotaJaGerada(dup->field(0).asInteger()));
        }
        const int registro = RegistroDaCorrida(c, o, r);
        TCobrancaAGravar classificada;
        const TCobrancaAGravar *linhasDe = &g;
        // The person's classification goes into a separate object because g is constant. From here
        // on linhasDe points to the rows that count, whether they came from the template or from
        // the register.
        if (g.PeloCadastro) {
            classificada.Cliente = g.Cliente;
            ClassificarPeloCadastro(c, m.LOCAL, classificada, valor);
            linhasDe = &classificada;
        }
        // Scales rows to the charge's value. Rows of 60 and 40 for a charge of 50 are split as 30
        // and 20. Rows that total nothing give an empty list instead of a division by zero.
        const auto linhas = [&](const std::vector<TLinhaDeClassificacao> &somas) {
            double total = 0;
            for (const auto &l : somas)
                total += l.Valor;
            return total > kTolerancia ? Ratear(valor, total, somas) : std::vector<TLinhaDeClassificacao>{};
        };
        if (gravador) {
            // The fields are filled by position, so a change in the order of the struct's members
            // must be repeated here. Categories and centres are each scaled to the full value on
            // their own.
            TCopiaDaCobranca copia{g.Cliente, g.CODDOC, g.OPERACAO, g.HISTORICO, m.FILIAL, m.LOCAL, g.CODCONTA, g.DATAEMI, g.DATAVENC, valor, registro,
                                   linhas(linhasDe->Categorias), linhas(linhasDe->Centros), {}, o.FixarClassificacao && !g.Turma, g.Aluno,
                                   valor, {}};
            copia.Matricula = g.DuplicidadePeloAluno;
            if (!g.Tipo.isEmpty()) {
                copia.Nota = true;
                copia.Itens = g.Itens;
                copia.Parcelas = g.Parcelas;
                if (g.ISS)
                    copia.ISS = *g.ISS;
            }
            // the student's own charge balances its entry to what he owes plus what he was granted
            if (g.Mes && g.Turma) {
                // For a part of 300 with a grant of 100 and 50 billed to no one the net value is
                // 450, which lets the entry's lines balance although the document itself is for
                // 300.
                copia.ValorLiquido = Arredondar(valor + g.Mes->Incentivo + g.Mes->TotalNaoFaturado);
                copia.Provisao = LinhasDaProvisaoDoAluno(c, g);
            }
            // the transfers go with the document, so that its provision entry moves them
            if (g.Transferir)
                copia.Transferencias = TransferenciasDaCobranca(m, g, *linhasDe, valor);
            // The second argument is the first document saved in this run, or 0 while there is
            // none.
            numint = gravador->Gravar(copia, r.Documentos.isEmpty() ? 0 : r.Documentos.front());
            if (numint < 1)
                throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
            // Told before the commit, so an exception thrown by the listener still rolls this
            // charge back.
            a.Gravando(p, mes);
            transacao.commit();
            r.Registro = registro;
        } else {
            // Situation 'P' is fixed and both value columns receive the same amount. A run without
            // a batch register stores null rather than 0 in the register column.
            Executar(c, QString::fromUtf8("insert into DOCREC (CLIENTE, Aluno, CODDOC, OPERACAO, HISTORICO, FILIAL, LOCAL, CODCONTA, DATAEMI, DATAVENC, "
                                          "VALOR, VALORLCTO, SITPGTO, [Cobrança]) values (:CLIENTE, :ALUNO, :CODDOC, :OPERACAO, :HISTORICO, :FILIAL, "
                                          ":LOCAL, :CODCONTA, :DATAEMI, :DATAVENC, :VALOR, :VALORLCTO, 'P', :COBRANCA)"),
                     {g.Cliente, g.Aluno, Texto(g.CODDOC), Texto(g.OPERACAO), Texto(g.HISTORICO), Texto(m.FILIAL), Texto(m.LOCAL),
                      Texto(g.CODCONTA), g.DATAEMI, g.DATAVENC, valor, valor, registro > 0 ? QVariant(registro) : QVariant()});
            numint = UltimoNumero(c);
            if (numint < 1)
                throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
            for (const TLinhaDeClassificacao &l : linhas(linhasDe->Categorias))
                Executar(c, QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (:NUMDOC, :CONTAEV, :VALOR)"), {numint, l.Conta, l.Valor});
            for (const TLinhaDeClassificacao &l : linhas(linhasDe->Centros))
                Executar(c, QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:NUMDOC, :CONTACC, :CONTAEV, :VALOR)"),
                         {numint, l.Conta, Texto(l.Categoria), l.Valor});
            if (g.Transferir)
                GravarTransferencias(c, m, g, *linhasDe, numint, valor);
            // The student's own split takes precedence over the general provision, and this branch
            // does not consult ContabilizarProvisao. The entry comes last because the general one
            // reads the rows inserted above.
            if (g.Mes && g.Turma)
                GravarProvisaoDoAluno(c, m, g, numint);
            else if (o.ContabilizarProvisao)
                GravarProvisaoDoDocumento(c, numint, true, g.TipoDaProvisao);
            a.Gravando(p, mes);
            transacao.commit();
            r.Registro = registro;
        }
    } catch (const std::exception &e) {
        // The number may already have been assigned when a later step failed. It is cleared
        // because the code below takes a positive number as proof of a saved document, and this
        // one no longer exists.
        numint = 0;
        erro = MensagemDaExcecao(e);
        if (!doLancamento.Texto().isEmpty())
            erro += u'\n' + doLancamento.Texto();
    }
    if (numint > 0) {
        ++r.Gerados;
        r.Documentos << numint;
    } else {
        // A failure is only counted: the function returns normally, so the caller goes on with the
        // next month or person.
        ++r.Falhas;
    }
    if (g.DuplicidadePeloAluno)
        a.Matricula(p, mes, numint, erro);
    else
        a.Documento(p, mes, numint, erro);
    // A saved document whose entry had errors counts in both Gerados and ComErroNoLancamento, so
    // the two must not be added. When the document failed, the same text was already joined to its
    // error.
    if (!doLancamento.Texto().isEmpty() && numint > 0) {
        ++r.ComErroNoLancamento;
        a.ErrosDoLancamento(p, mes, numint, doLancamento.Texto());
    }
}

} // namespace

QString TResultadoDaCobranca::TextoDosErros() const
{
    // Returns an empty text when both counts are zero, so the result can itself be tested for
    // errors; with both kinds present each has its own line.
    QStringList partes;
    if (Falhas > 0)
        partes << QStringLiteral("Há erros, ") + QString::number(Falhas) + QStringLiteral(" documentos não foram gerados");
    if (ComErroNoLancamento > 0)
        partes << QString::fromUtf8("Há erros na contabilização de ") + QString::number(ComErroNoLancamento)
                      + QString::fromUtf8(" documentos gerados: corrija seus lançamentos");
    return partes.join(u'\n');
}

namespace {

TCobrancaAGravar DoModelo(const TModeloDeCobranca &m, int cliente, const QDate &emi, const QDate &venc, double valor)
{
    // Copies the template's classification unscaled, with its original amounts, because Gravar
    // scales it to the charge's value later. The flags keep their defaults, so each caller turns
    // on what it needs.
    TCobrancaAGravar g;
    g.Cliente = cliente;
    g.CODDOC = m.CODDOC;
    g.OPERACAO = m.OPERACAO;
    g.HISTORICO = m.HISTORICO;
    g.CODCONTA = m.CODCONTA;
    g.DATAEMI = emi;
    g.DATAVENC = venc;
    g.Valor = valor;
    g.Categorias = m.Categorias;
    g.Centros = m.Centros;
    return g;
}

} // namespace

TResultadoDaCobranca GerarCobrancas(db::Connection &c, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o,
                                    const std::vector<TPessoaDaCobranca> &pessoas, TAcompanhamentoDaCobranca &a, TGravadorDaCobranca *gravador)
{
    TResultadoDaCobranca r;
    // the template's dates as the run starts: every month moves from them, whichever was saved first
    const QDate emissao = m.DATAEMI, vencimento = m.DATAVENC;
    // Holds the last index of the month loop, not a count: 0 still makes one document per person,
    // and a negative number makes none although each person is announced.
    const int meses = MesesDaCobranca(emissao, o.MesFinal);
    for (const TPessoaDaCobranca &p : pessoas) {
        if (a.Cancelado()) {
            r.Cancelada = true;
            break;
        }
        a.Pessoa(p);
        for (int i = 0; i <= meses; ++i) {
            if (a.Cancelado()) {
                r.Cancelada = true;
                break;
            }
            // A fixed emission date is repeated for each month, while the due date moves in either
            // case. With three months from January, a fixed emission stays in January and the due
            // dates fall in January, February and March.
            TCobrancaAGravar g = DoModelo(m, p.Numcad, o.FixarEmissao ? emissao : SomarMeses(emissao, i), SomarMeses(vencimento, i), m.VALORLCTO);
            g.VerificarDuplicidade = o.VerificarDuplicidade;
            g.PeloCadastro = !o.FixarClassificacao;
            g.Transferir = o.Transferencia;
            Gravar(c, m, o, p, i, g, r, a, gravador);
        }
        // The inner break leaves only the month loop, so the flag is tested again to leave the
        // loop over people.
        if (r.Cancelada)
            break;
    }
    return r;
}

QDate VencimentoDoISS(const QDate &emissao)
{
    // Reads through both the company and the shared connection, so ModuloDados must exist before
    // this is called.
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    return tributos::CalcularVencimentoISS(consultas, emissao, 5);
}

QString NotaJaGerada(int numint)
{
    return QStringLiteral("Documento número ") + QString::number(numint) + QStringLiteral(" já foi gerado para esta pessoa");
}

TResultadoDaCobranca GerarNotasDeServico(db::Connection &c, const TModeloDeNota &n, const TOpcoesDaCobranca &o,
                                         const std::vector<TPessoaDaCobranca> &pessoas, TAcompanhamentoDaCobranca &a,
                                         TGravadorDaCobranca &gravador)
{
    TResultadoDaCobranca r;
    // every month moves from the template's dates as the run began
    const QDate emissao = n.Modelo.DATAEMI, vencimento = n.Modelo.DATAVENC;
    const int meses = MesesDaCobranca(emissao, o.MesFinal);
    // Clearing the code, class and group makes RegistroDaCorrida return 0 for each note, so notes
    // never create or point to a batch register. The other options still apply through this copy.
    TOpcoesDaCobranca semRegistro = o;
    semRegistro.CodigoDaCobranca.clear();
    semRegistro.Classe.clear();
    semRegistro.Turma.clear();
    for (const TPessoaDaCobranca &p : pessoas) {
        if (a.Cancelado()) {
            r.Cancelada = true;
            break;
        }
        a.Pessoa(p);
        for (int i = 0; i <= meses; ++i) {
            if (a.Cancelado()) {
                r.Cancelada = true;
                break;
            }
            // The emission date moves with the month here without looking at FixarEmissao, unlike
            // in the plain charges.
            TCobrancaAGravar g = DoModelo(n.Modelo, p.Numcad, SomarMeses(emissao, i), SomarMeses(vencimento, i), n.Modelo.VALORLCTO);
            // A type that is not empty is what makes Gravar fill in items, instalments and ISS,
            // and choose the note's wording for a duplicate.
            g.Tipo = QString::fromUtf8("Nota de serviço");
            g.VerificarDuplicidade = o.VerificarDuplicidade;
            g.PeloCadastro = !o.FixarClassificacao;
            g.Itens = n.Itens;
            g.ISS = &n.ISS;
            // Each instalment moves by the same number of months as the note, so the intervals
            // between them stay as in the template. Instalments due in March and April become May
            // and June for index 2.
            for (const TParcelaDaNota &pc : n.Parcelas)
                g.Parcelas.push_back({SomarMeses(pc.DATAVENC, i), pc.VALOR});
            Gravar(c, n.Modelo, semRegistro, p, i, g, r, a, &gravador);
        }
        if (r.Cancelada)
            break;
    }
    return r;
}

QString PagamentoJaGerado(int numint)
{
    return QStringLiteral("Documento a pagar número ") + QString::number(numint) + QStringLiteral(" já foi gerado para esta pessoa");
}

namespace {

// A monitor's payable of the month to the student, in its own transaction: the "Pagamento
// monitoria" group's document, one category and one cost-centre row of its value.
void GravarPagamento(db::Connection &c, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o, const TOpcoesDaTurma &t,
                     const TPessoaDaCobranca &aluno, int mes, const QDate &emi, const QDate &venc, double valorDado,
                     TResultadoDaCobranca &r, TAcompanhamentoDaCobranca &a, TGravadorDaCobranca *gravador)
{
    // Follows the same pattern as Gravar: round once, refuse a value that is not positive inside
    // the try, and let the guard undo the payable when something throws.
    const double valor = Arredondar(valorDado);
    int numint = 0;
    QString erro;
    // its entry's failing rules and templates, told with the document rather than lost
    ctb::TErrosDoLancamento doLancamento;
    try {
        if (valor <= kTolerancia)
            throw EErro(QString::fromUtf8(ValorNaoPositivo));
        db::TransactionGuard transacao(c);
        // With the formula in use the duplicate check is skipped even when the option is on, so
        // running the month again writes the payable again. Without it, the same person, code,
        // value and due day is refused.
        if (o.VerificarDuplicidade && !t.Formula) {
            const auto dup = Abrir(c, QStringLiteral("select top 1 numint from docpag where fornecedor = :NUMCAD and datavenc >= :DATAVENC "
                                                     "and datavenc < :DIASEGUINTE and Valorlcto = :VALORLCTO and coddoc = :CODDOC"),
                                   {aluno.Numcad, QDateTime(venc, QTime(0, 0)), QDateTime(venc.addDays(1), QTime(0, 0)), valor,
                                    t.Monitoria.CODDOC.trimmed()});
            if (!dup->isEmpty())
                throw EErro(PagamentoJaGerado(dup->field(0).asInteger()));
        }
        // Shares the run's register with the receivables: whichever document commits first creates
        // it and the rest reuse its id.
        const int registro = RegistroDaCorrida(c, o, r);
        if (gravador) {
            TCopiaDaCobranca copia;
            copia.Pagamento = true;
            copia.Cliente = aluno.Numcad;
            copia.CODDOC = t.Monitoria.CODDOC;
            copia.OPERACAO = t.Monitoria.OPERACAO;
            copia.HISTORICO = t.Monitoria.HISTORICO;
            copia.CODCONTA = t.Monitoria.CODCONTA;
            copia.FILIAL = m.FILIAL;
            copia.LOCAL = m.LOCAL;
            copia.DATAEMI = emi;
            copia.DATAVENC = venc;
            copia.Valor = copia.ValorLiquido = valor;
            copia.Registro = registro;
            copia.Categorias = {{t.Monitoria.Categoria.trimmed(), {}, valor}};
            // The cost-centre row repeats the category beside the centre, so that the amount can
            // be traced to both. The category and centre rows each carry the whole value.
            copia.Centros = {{t.CentroDeCusto.trimmed(), t.Monitoria.Categoria.trimmed(), valor}};
            numint = gravador->Gravar(copia, 0);
            if (numint < 1)
                throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
            a.Gravando(aluno, mes);
            transacao.commit();
            r.Registro = registro;
        } else {
            Executar(c, QString::fromUtf8("insert into DOCPAG (FORNECEDOR, CODDOC, OPERACAO, HISTORICO, FILIAL, LOCAL, CODCONTA, DATAEMI, DATAVENC, "
                                          "VALOR, VALORLCTO, SITPGTO, [Cobrança]) values (:FORNECEDOR, :CODDOC, :OPERACAO, :HISTORICO, :FILIAL, "
                                          ":LOCAL, :CODCONTA, :DATAEMI, :DATAVENC, :VALOR, :VALORLCTO, 'P', :COBRANCA)"),
                     {aluno.Numcad, Texto(t.Monitoria.CODDOC), Texto(t.Monitoria.OPERACAO), Texto(t.Monitoria.HISTORICO), Texto(m.FILIAL),
                      Texto(m.LOCAL), Texto(t.Monitoria.CODCONTA), emi, venc, valor, valor, registro > 0 ? QVariant(registro) : QVariant()});
            numint = UltimoNumero(c);
            if (numint < 1)
                throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
            Executar(c, QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (:NUMDOC, :CONTAEV, :VALOR)"),
                     {numint, Texto(t.Monitoria.Categoria), valor});
            Executar(c, QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:NUMDOC, :CONTACC, :CONTAEV, :VALOR)"),
                     {numint, Texto(t.CentroDeCusto), Texto(t.Monitoria.Categoria), valor});
            // The arguments select the payable side and kind 0. It runs after the two
            // classification inserts because it reads them back from the tables.
            if (o.ContabilizarProvisao)
                GravarProvisaoDoDocumento(c, numint, false, 0);
            a.Gravando(aluno, mes);
            transacao.commit();
            r.Registro = registro;
        }
    } catch (const std::exception &e) {
        // Clears a number assigned before the failure, so that a payable rolled back is not listed
        // among the saved documents.
        numint = 0;
        erro = MensagemDaExcecao(e);
        if (!doLancamento.Texto().isEmpty())
            erro += u'\n' + doLancamento.Texto();
    }
    if (numint > 0) {
        ++r.Gerados;
        r.Documentos << numint;
    } else {
        ++r.Falhas;
    }
    a.Pagamento(aluno, mes, numint, erro);
    if (!doLancamento.Texto().isEmpty() && numint > 0) {
        ++r.ComErroNoLancamento;
        a.ErrosDoLancamento(aluno, mes, numint, doLancamento.Texto());
    }
}

} // namespace

QString TOpcoesDaTurma::CategoriaDaProvisao(const QString &rotulo) const
{
    // the counterpart's caption breaks its line on the screen
    const auto sem = [](QString s) { return s.replace(u'\n', u' ').simplified(); };
    // The explicit list is searched before the built-in labels, and its first match wins even when
    // its category is blank. In that case the built-in options below are not tried.
    for (const auto &[r, categoria] : CategoriasDaProvisao)
        if (sem(r) == sem(rotulo))
            return categoria.trimmed();
    if (rotulo == u"DA:")
        return CategoriaDA.trimmed();
    if (rotulo == u"Seguro:")
        return CategoriaSeguro.trimmed();
    if (sem(rotulo) == sem(QString::fromUtf8(sf::faturas::ContraPartidaBC)))
        return ContraPartidaBC.trimmed();
    // An unknown label gives an empty category, which the student's provision reports as an error
    // naming the label.
    return {};
}

std::vector<TPessoaDaCobranca> SelecionarAlunos(db::Connection &empresa, db::Connection &geral, const QString &turma)
{
    const auto d = Abrir(empresa, QStringLiteral("select distinct Aluno from AlunosDaTurma where Turma = :TURMA order by Aluno"), {turma.trimmed()});
    std::vector<TPessoaDaCobranca> r;
    for (d->first(); !d->eof(); d->next()) {
        const int n = d->field(0).asInteger();
        // The names live on another connection, so they are fetched one by one instead of by a
        // join. A student missing from the register stays in the list with an empty name and is
        // still charged.
        const auto nome = Abrir(geral, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :NUMCAD"), {n});
        r.push_back({n, nome->isEmpty() ? QString() : nome->field(0).asString().trimmed()});
    }
    return r;
}

TResultadoDaCobranca GerarMensalidades(db::Connection &empresa, db::Connection &geral, const TModeloDeCobranca &m, const TOpcoesDaCobranca &o,
                                       const TOpcoesDaTurma &t, const std::vector<TPessoaDaCobranca> &alunos, TAcompanhamentoDaCobranca &a,
                                       TGravadorDaCobranca *gravador)
{
    TResultadoDaCobranca r;
    const QDate emissao = m.DATAEMI, vencimento = m.DATAVENC;
    const int meses = MesesDaCobranca(emissao, o.MesFinal);
    // Serves both an organisation's share of the enrolment and the student's remainder. The person
    // p is the one reported, cobranca says who pays, and aluno is the student it refers to. It
    // uses the template's first dates and month 0, so an enrolment is never repeated by month.
    const auto matricula = [&](const TPessoaDaCobranca &p, int aluno, const TCobrancaDaTurma &cobranca) {
        TCobrancaAGravar g;
        g.Cliente = cobranca.Pessoa;
        g.Aluno = aluno;
        g.CODDOC = t.Matricula.CODDOC;
        g.OPERACAO = t.Matricula.OPERACAO;
        g.HISTORICO = t.Matricula.HISTORICO;
        g.CODCONTA = t.Matricula.CODCONTA;
        g.DATAEMI = emissao;
        g.DATAVENC = vencimento;
        g.Valor = cobranca.Valor;
        // The grant type "BC" replaces the enrolment's category with the counterpart's, in both
        // the category row and the cost-centre row.
        const QString categoria = cobranca.TipoDeBolsa == u"BC" ? t.ContraPartidaBC : t.Matricula.Categoria;
        g.Categorias = {{categoria, {}, cobranca.Valor}};
        g.Centros = {{t.CentroDeCusto, categoria, cobranca.Valor}};
        // a second run must not charge the enrolment again
        g.DuplicidadePeloAluno = true;
        // the enrolment is the plain receivable of the auxiliary editor, not a charge
        g.TipoDaProvisao = 0;
        Gravar(empresa, m, o, p, 0, g, r, a, gravador);
    };
    // By the formula a document is classified as one typed for the person charged: the register's
    // category, or the template's first where the register names none.
    const auto CategoriaDe = [&](int pessoa) {
        const auto d = Abrir(geral, QStringLiteral("select CONTAEV from CADASTRO where NUMCAD = :NUMCAD and coalesce(Inativo, 'N') = 'N'"), {pessoa});
        const QString categoria = d->isEmpty() ? QString() : d->field(0).asString().trimmed();
        // The template's first category is the fallback for a person who is missing, inactive or
        // has no category; if the template has none either, the result is empty.
        return !categoria.isEmpty() ? categoria : m.Categorias.empty() ? QString() : m.Categorias.front().Conta;
    };
    for (const TPessoaDaCobranca &p : alunos) {
        if (a.Cancelado()) {
            r.Cancelada = true;
            break;
        }
        a.Pessoa(p);
        // Declared outside the month loop because the remainder is computed in the first month but
        // charged after the last one.
        double matriculaRestante = 0;
        for (int i = 0; i <= meses; ++i) {
            if (a.Cancelado()) {
                r.Cancelada = true;
                break;
            }
            const QDate emi = o.FixarEmissao ? emissao : SomarMeses(emissao, i), venc = SomarMeses(vencimento, i);
            // The student's rows are read again for each month and split anew. The flag i == 0
            // marks the first month, the only one whose enrolment results are used below.
            const TMesDoAluno mes = RepartirMes(LerLinhasDoAluno(empresa, geral, p.Numcad, t.Turma), m.VALORLCTO, t.Formula, i == 0, t.GerarMatricula);
            if (i == 0) {
                matriculaRestante = mes.MatriculaRestante;
                // Organisations pay their shares of the enrolment before the monthly documents;
                // the student's own remainder waits until his months are done.
                for (const TCobrancaDaTurma &org : mes.MatriculasDasOrganizacoes)
                    matricula({org.Pessoa, org.Nome}, p.Numcad, org);
            }
            // each document carries only its own parts: an organisation's share is its value alone
            for (const TCobrancaDaTurma &org : mes.Organizacoes) {
                TCobrancaAGravar g = DoModelo(m, org.Pessoa, emi, venc, org.Valor);
                g.Aluno = p.Numcad;
                g.VerificarDuplicidade = o.VerificarDuplicidade && !t.Formula;
                // The formula overrides the register: its classification is set explicitly below,
                // so Gravar must not replace it. Without the formula, the template's or the
                // person's classification is used, as in the plain charges.
                g.PeloCadastro = !o.FixarClassificacao && !t.Formula;
                if (t.Formula) {
                    const QString categoria = CategoriaDe(org.Pessoa);
                    g.Categorias = {{categoria, {}, org.Valor}};
                    g.Centros = {{t.CentroDeCusto, categoria, org.Valor}};
                }
                Gravar(empresa, m, o, {org.Pessoa, org.Nome}, i, g, r, a, gravador);
            }
            // Each monitor amount becomes a separate payable to the student and is not deducted
            // from his charge here.
            for (double monitoria : mes.Monitorias)
                GravarPagamento(empresa, m, o, t, p, i, emi, venc, monitoria, r, a, gravador);
            // When grants or organisations cover the whole month the student's part is within the
            // tolerance, and no document is attempted, so it does not count as a failure.
            if (mes.Parte > kTolerancia) {
                TCobrancaAGravar g = DoModelo(m, p.Numcad, emi, venc, mes.Parte);
                g.Aluno = p.Numcad;
                g.VerificarDuplicidade = o.VerificarDuplicidade && !t.Formula;
                g.PeloCadastro = !o.FixarClassificacao && !t.Formula;
                if (t.Formula) {
                    // the tuition on the student's category, the fees on their own
                    const double x = Arredondar(mes.Parte - mes.TaxaDA - mes.TaxaSeguro);
                    g.Categorias.clear();
                    if (x > kTolerancia)
                        g.Categorias.push_back({CategoriaDe(p.Numcad), {}, x});
                    if (mes.TaxaDA > kTolerancia)
                        g.Categorias.push_back({t.CategoriaDA, {}, mes.TaxaDA});
                    if (mes.TaxaSeguro > kTolerancia)
                        g.Categorias.push_back({t.CategoriaSeguro, {}, mes.TaxaSeguro});
                    // The cost centre takes the whole part in one row under the first category
                    // present, which is a fee's when no tuition is left.
                    g.Centros = {{t.CentroDeCusto, g.Categorias.empty() ? QString() : g.Categorias.front().Conta, mes.Parte}};
                    if (t.Provisao) {
                        // Points to this iteration's split, which is valid because Gravar uses it
                        // and returns before the next month begins. Only the student's own charge
                        // gets these pointers; the organisations' documents do not.
                        g.Mes = &mes;
                        g.Turma = &t;
                    }
                }
                Gravar(empresa, m, o, p, i, g, r, a, gravador);
            }
        }
        if (r.Cancelada)
            break;
        // Reached only when the months were not cancelled, so a run stopped midway leaves this
        // student's own enrolment uncharged. The student is passed as both payer and student, with
        // no grant type, so the enrolment's own category applies.
        if (t.GerarMatricula && matriculaRestante > kTolerancia)
            matricula(p, p.Numcad, {p.Numcad, p.Nome, matriculaRestante, {}});
    }
    return r;
}

} // namespace sf::faturas
