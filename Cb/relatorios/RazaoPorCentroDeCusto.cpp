/*
 * Computes and prints five ledger reports that cross accounts with cost centres or persons, the
 * kind being chosen by TTipoDoRazaoPorCentro. The window TRazaoPorCentro collects the options;
 * CriarTelaDeVisualizacao stores them in opcoes_, checks the filter and creates the view.
 * AbrirDataSets then hands opcoes_ to CalcularRazaoPorCentro, which reads the lines, groups them
 * and adds opening and running balances. Preencher turns the groups into rows of formatted text in
 * the dataset Razao, which the report bands print. CriarTelaDeVisualizacao has to run before
 * AbrirDataSets, as it sets opcoes_ and the view's Mascara and TotaisDaConta.
 */
#include "Cb/relatorios/RazaoPorCentroDeCusto.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <cmath>
#include <map>

namespace razao_por_centro {

// The sign is dropped, so -1234.5 prints as "1.234,50". The side of a balance has to come from
// elsewhere: Preencher writes it to NatSaldo from the signed number.
QString Valor(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

// Midnight of the day, as a value for a query parameter. The date conditions in this unit use
// datediff by day, so the time part has no effect on them.
QVariant Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The two kinds that merge the cost centres of a journal line. CriarTelaDeVisualizacao uses the
// answer to decide whether the footers show debit and credit totals.
bool Agrupado(TTipoDoRazaoPorCentro t)
{
    return t == TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado || t == TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado;
}

// The operator's condition over the member's fields under an alias, its values bound.
QString Condicao(TTipoDoRazaoPorCentro tipo, const QString &filtro, const QString &alias, QVariantMap &valores, const QString &prefixo)
{
    // A blank filter adds no text and leaves valores untouched.
    if (filtro.trimmed().isEmpty())
        return {};
    // Callers pass a different prefix for each use, because the grouped opening balance puts two
    // parametrised copies of the same filter into one statement and their values share one map.
    const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(filtro, CamposDoRazaoPorCentro(tipo, alias)), prefixo);
    if (c.texto.trimmed().isEmpty())
        return {};
    for (const auto &v : c.valores)
        valores.insert(v.first, v.second);
    // The leading " and " means the result can only be appended to a where clause that already has
    // a condition.
    return QStringLiteral(" and ") + c.texto;
}

// Prepares the query but does not open it; the caller does.
void Consulta(db::Dataset &q, db::Connection &conexao, const QString &sql, const QVariantMap &valores)
{
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(sql);
    // Names that the SQL does not use are skipped. CalcularRazaoPorCentro relies on this: it
    // passes one map with Conta, Prefixo, Desde and others to statements that each use only some
    // of them.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param *p = q.params().find(it.key()))
            p->setValue(it.value());
}

// Runs a query for a single number, taken from the first field of the first row. No row and a null
// both count as 0.0, so a group without an earlier balance starts at zero.
double Numero(db::Connection &conexao, const QString &sql, const QVariantMap &valores)
{
    db::Dataset q;
    Consulta(q, conexao, sql, valores);
    q.open();
    return q.isEmpty() || q.field(0).isNull() ? 0.0 : q.field(0).asFloat();
}

// The lines of the period: one per journal line and cost centre, or (grouped) one per journal
// line with the values of its centres that pass the filter summed.
QString Linhas(TTipoDoRazaoPorCentro tipo, const QString &condicoes)
{
    // These columns are shared by all the kinds. The grouped select repeats them in its group by,
    // so a column added here must be added there too, or the server rejects the statement.
    const QString colunas = QStringLiteral(
        "v.NUMLCT, v.Data, v.A02_CODCTA, v.A02_D_C, v.A02_HISTOR, v.NUMCAD, v.Numint, v.[Tipo de contabilização] as TipoCtb,\n"
        "  v.[Tipo do documento contabilizado] as TipoDoDocumento, v.[Documento contabilizado] as Documento,\n"
        "  v.[Histórico do documento contabilizado] as HistoricoDoDocumento, v.[Documento bancário] as DocumentoBancario,\n"
        "  v.[Documento bancário por extenso] as DocumentoBancarioPorExtenso");
    // Both ends are included and the hour is ignored: with DataFim on 31/01, a line dated 31/01
    // 18:00 gives a difference of 0 and stays in. A null date makes the comparison unknown, which
    // leaves the line out.
    const QString periodo = QStringLiteral("datediff(day, :DataIni, v.Data) >= 0 and datediff(day, v.Data, :DataFim) >= 0");
    QString base;
    switch (tipo) {
    case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
    case TTipoDoRazaoPorCentro::CentroDeCustoPorConta:
        // A journal line split over two centres comes out as two rows, each with its own part of
        // the value.
        base = QStringLiteral("select ") + colunas + QStringLiteral(", v.CONTACC, v.A09_DESCST, v.A02_VALOR, v.Id\n")
               + QStringLiteral("from LctoContabilComCentroDeCusto v where v.NUMPLC = :NUMPLC and ") + periodo + condicoes;
        break;
    case TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado:
    case TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado:
        // The filter acts before the sum. A line of 100 split 60 and 40 over two centres shows 100
        // when both pass and 60 when only the first does. The null centre columns keep the same
        // shape as the other selects, since the reader asks for them by name in every kind, and
        // min(v.Id) leaves one value to sort by.
        base = QStringLiteral("select ") + colunas + QStringLiteral(", null as CONTACC, null as A09_DESCST, sum(v.A02_VALOR) as A02_VALOR, min(v.Id) as Id\n")
               + QStringLiteral("from LctoContabilComCentroDeCusto v where v.NUMPLC = :NUMPLC and ") + periodo + condicoes
               + QStringLiteral("\ngroup by v.NUMLCT, v.Data, v.A02_CODCTA, v.A02_D_C, v.A02_HISTOR, v.NUMCAD, v.Numint, v.[Tipo de contabilização],\n"
                                "  v.[Tipo do documento contabilizado], v.[Documento contabilizado], v.[Histórico do documento contabilizado],\n"
                                "  v.[Documento bancário], v.[Documento bancário por extenso]");
        break;
    case TTipoDoRazaoPorCentro::PorCadastro:
        // Here the lines come from the source by person, with no sum and with null centre columns
        // to keep the common shape.
        base = QStringLiteral("select ") + colunas + QStringLiteral(", null as CONTACC, null as A09_DESCST, v.A02_VALOR, v.Id\n")
               + QStringLiteral("from lctocontabilporcadastro v where v.NUMPLC = :NUMPLC and ") + periodo + condicoes;
        break;
    }
    // The joins and the counterpart function sit outside the grouping, so in the grouped kinds the
    // function receives the summed value. Left joins keep lines whose account or person is not
    // found. The order by matters beyond looks: the running balance is accumulated in the order in
    // which the rows arrive.
    return QStringLiteral("select g.*, a.A01_DESCTA as DescricaoDaConta, a.A01_NATCTA as Natureza, c.NOMECAD as NOMECAD,\n"
                          "  dbo.ObterContraPartida(g.NUMLCT, g.A02_CODCTA, g.A02_VALOR, g.A02_D_C) as ContraPartida\n"
                          "from (")
           + base
           + QStringLiteral(") g\nleft join LCBA1 a on a.NUMPLC = :NUMPLC and a.A01_CODCTA = g.A02_CODCTA\n"
                            "left join CADASTRO c on c.NUMCAD = g.NUMCAD\n"
                            "order by g.Data, g.NUMLCT, g.Id");
}

} // namespace razao_por_centro

// Maps the names the operator sees to SQL columns, for the filter editor as well as for building
// conditions. Alias "v" turns "[CONTACC]" into "v.[CONTACC]", and an empty alias leaves the bare
// column. The order of the list is significant: CalcularRazaoPorCentro replaces the columns of the
// first two entries by index for the grouped kind by cost centre.
std::vector<TInfoCampoFiltro> CamposDoRazaoPorCentro(TTipoDoRazaoPorCentro tipo, const QString &alias)
{
    const auto campo = [&](const char *nome, const char *coluna, db::FieldType t, int tamanho) {
        TInfoCampoFiltro c;
        c.Nome = QString::fromUtf8(nome);
        c.NomeCompleto = alias.isEmpty() ? QString::fromUtf8(coluna) : alias + u'.' + QString::fromUtf8(coluna);
        c.TipoDado = t;
        c.Tamanho = tamanho;
        return c;
    };
    const TInfoCampoFiltro centro = campo("Centro de custo", "[CONTACC]", db::FieldType::String, 16);
    const TInfoCampoFiltro conta = campo("Conta", "[A02_CODCTA]", db::FieldType::String, 31);
    const TInfoCampoFiltro cadastro = campo("Cadastro", "[NUMCAD]", db::FieldType::Integer, 0);
    switch (tipo) {
    case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
    case TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado:
        return {centro, conta};
    case TTipoDoRazaoPorCentro::CentroDeCustoPorConta:
        return {conta, centro};
    case TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado:
        return {centro, conta, cadastro};
    case TTipoDoRazaoPorCentro::PorCadastro: {
        TInfoCampoFiltro contra = campo("Contra partida", "", db::FieldType::String, 31);
        // The counterpart is not a stored column but a function call over the line, so the alias
        // has to go into each of its four arguments.
        contra.NomeCompleto = QStringLiteral("dbo.ObterContraPartida(%1.NUMLCT, %1.A02_CODCTA, %1.A02_VALOR, %1.A02_D_C)").arg(alias);
        return {conta, contra, cadastro};
    }
    }
    return {};
}

// Throws EErro when a kind lacks the condition it depends on. The filter is turned into SQL and
// searched for the column name, so the check is that the field takes part, whatever the operator.
// A blank filter gives an empty text and fails for the three kinds that require a field; the other
// two accept it.
void ValidarFiltroDoRazaoPorCentro(TTipoDoRazaoPorCentro tipo, const QString &filtro)
{
    const QString condicao = filtro.trimmed().isEmpty() ? QString() : MontarFiltroSQL(filtro, CamposDoRazaoPorCentro(tipo)).toUpper();
    switch (tipo) {
    case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
    case TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado:
        if (!condicao.contains(QStringLiteral("CONTACC")))
            throw EErro(QStringLiteral("Deve ser informado o filtro por centro de custo."));
        break;
    case TTipoDoRazaoPorCentro::CentroDeCustoPorConta:
        if (!condicao.contains(QStringLiteral("A02_CODCTA")))
            throw EErro(QString::fromUtf8("Deve ser informado o filtro por conta contábil."));
        break;
    default:
        break;
    }
}

// Extracts the one cost centre that the filter names by equality, for the e-mail. It returns a
// code only when the centre is compared exactly once and with "="; everything else ends in an
// EErro.
QString CentroDeCustoDoFiltro(const QString &filtro)
{
    const QString semCentro = QStringLiteral("É preciso informar um centro de custo para enviar e-mail");
    if (filtro.trimmed().isEmpty())
        throw EErro(semCentro);
    TInfoCampoFiltro centro;
    centro.Nome = QStringLiteral("Centro de custo");
    centro.NomeCompleto = QStringLiteral("[CONTACC]");
    centro.TipoDado = db::FieldType::String;
    centro.Tamanho = 16;
    // The account is declared as well, so that a filter combining centre and account can be
    // converted; its comparisons do not affect the count of centres.
    TInfoCampoFiltro conta = centro;
    conta.Nome = QStringLiteral("Conta");
    conta.NomeCompleto = QStringLiteral("[A02_CODCTA]");
    conta.Tamanho = 31;
    const QString original = MontarFiltroSQL(filtro, std::vector<TInfoCampoFiltro>{centro, conta});
    const QString condicao = original.toUpper();
    // The mark includes the opening quote, so the scan begins at the first character of the code.
    const QString marca = QStringLiteral("CONTACC]='");
    // one comparison with one code; the code ends at its closing quote (a doubled one is a quote)
    if (const qsizetype i = condicao.indexOf(marca); i >= 0 && condicao.count(QStringLiteral("CONTACC]")) == 1) {
        QString codigo;
        // The mark is searched in the upper-case copy but the code is read from the original text,
        // which keeps its letter case. For [CONTACC]='A''1' the scan takes A, reads the doubled
        // quote as one quote, takes 1 and stops at the closing quote, giving A'1.
        for (qsizetype k = i + marca.size(); k < original.size(); ++k) {
            if (original[k] == u'\'') {
                if (k + 1 < original.size() && original[k + 1] == u'\'') {
                    codigo += u'\'';
                    ++k;
                    continue;
                }
                break;
            }
            codigo += original[k];
        }
        return codigo.trimmed();
    }
    // A pattern or several comparisons may cover many centres, so the message asks for one at a
    // time. What remains, such as no centre at all or a single comparison with ">", gets the
    // message that a centre is required.
    if (condicao.contains(QStringLiteral("CONTACC] LIKE")) || condicao.count(QStringLiteral("CONTACC]")) > 1)
        throw EErro(QString::fromUtf8("Deve ser informado um único centro de custo de cada vez para enviar e-mail"));
    throw EErro(semCentro);
}

// Joins the optional pieces into one sentence. Type "Baixa", Numint 25, document type "Nota",
// document "100", person "Mercado" and document history "frete" give "Baixa do documento de Nota
// 100 N° Int.: 25 de Mercado ref. a frete".
QString HistoricoCurtoDoRazao(const TOrigemDoHistorico &o)
{
    const QString tipo = o.TipoDeContabilizacao.trimmed();
    // The typed history is used only for an empty type or "Comum". A bank entry starts with
    // nothing, and any other type stands in for the history by its own name.
    QString h = (tipo.isEmpty() || tipo == u"Comum") ? o.Historico.trimmed() : tipo == QString::fromUtf8("Lançamento bancário") ? QString() : tipo;
    if (o.Numint > 0)
        h += QStringLiteral(" do documento de ");
    if (o.Numint > 0 && o.TipoDoDocumento.trimmed() != QString::fromUtf8("Lançamento contábil"))
        h += o.TipoDoDocumento.trimmed();
    h += u' ';
    if (o.Numint > 0)
        h += o.Documento.trimmed() + QString::fromUtf8(" N° Int.: ") + QString::number(o.Numint);
    if (o.Cadastro > 0)
        h += QStringLiteral(" de ") + o.NomeDoCadastro.trimmed() + u' ';
    if (!o.HistoricoDoDocumento.trimmed().isEmpty())
        h += QStringLiteral("ref. a ") + o.HistoricoDoDocumento.trimmed();
    // The short bank document decides whether the piece appears, but the long form is what gets
    // printed.
    if (!o.DocumentoBancario.trimmed().isEmpty())
        h += QStringLiteral(" pago com ") + o.DocumentoBancarioPorExtenso.trimmed();
    // Pieces bring their own spaces, and skipped ones leave doubles or a leading blank;
    // simplified() reduces them to single spaces.
    return h.simplified();
}

// Works in two passes: the first reads the lines of the period into groups, the second queries an
// opening balance for each group and accumulates over its lines. Groups arise from lines alone, so
// an account with an earlier balance but no line in the period is not returned. The filter is
// validated first, so a missing condition throws before any line is read.
std::vector<TGrupoDoRazaoPorCentro> CalcularRazaoPorCentro(db::Connection &conexao, const TOpcoesDoRazaoPorCentro &o)
{
    const TTipoDoRazaoPorCentro tipo = o.Tipo;
    ValidarFiltroDoRazaoPorCentro(tipo, o.Filtro);
    const bool porCadastro = tipo == TTipoDoRazaoPorCentro::PorCadastro;
    TPeriodoContabil periodo;
    if (porCadastro) {
        // dates as typed: an empty one gives no line
        periodo.Inicio = o.Inicio;
        periodo.Fim = o.Fim;
        // The plan number and the balance date both follow from the end date. Without a valid one
        // the plan is 0 and the balance date is null.
        periodo.Plano = o.Fim.isValid() ? ObterNumeroPlano(o.Fim) : 0;
        periodo.DataDoSaldo = o.Fim.isValid() ? ObterDataSaldoPlano(o.Fim) : QDate();
    } else {
        periodo = PeriodoContabil(o.Inicio, o.Fim);
    }
    QVariantMap valores{{QStringLiteral("NUMPLC"), periodo.Plano}, {QStringLiteral("DataIni"), razao_por_centro::Dia(o.Inicio)}, {QStringLiteral("DataFim"), razao_por_centro::Dia(o.Fim)}};
    QString condicoes = razao_por_centro::Condicao(tipo, o.Filtro, QStringLiteral("v"), valores, QStringLiteral("FiltroDaLinha"));
    // A person number of 0 means no restriction. Only this kind honours the option; the others
    // ignore it here.
    if (tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado && o.Cadastro != 0) {
        condicoes += QStringLiteral(" and v.NUMCAD = :Numcad");
        valores.insert(QStringLiteral("Numcad"), o.Cadastro);
    }
    db::Dataset q(QStringLiteral("Razao"));
    razao_por_centro::Consulta(q, conexao, razao_por_centro::Linhas(tipo, condicoes), valores);
    q.open();

    // the groups, keyed in the member's order
    std::map<QString, TGrupoDoRazaoPorCentro> grupos;
    // Codes and names are trimmed before use, so trailing padding from the database cannot split a
    // group or spoil a title.
    const auto texto = [&q](const char *campo) { return q.fieldByName(QLatin1String(campo)).asString().trimmed(); };
    for (q.first(); !q.eof(); q.next()) {
        TGrupoDoRazaoPorCentro g;
        g.Conta = texto("A02_CODCTA");
        g.DescricaoDaConta = texto("DescricaoDaConta");
        g.Natureza = texto("Natureza");
        g.Centro = texto("CONTACC");
        g.DescricaoDoCentro = texto("A09_DESCST");
        const db::Field &numcad = q.fieldByName(QStringLiteral("NUMCAD"));
        // A missing person is kept as a null variant, distinct from a number, because the opening
        // balance needs "is null" for it instead of a comparison.
        g.Cadastro = numcad.isNull() ? QVariant() : QVariant(numcad.asInteger());
        g.Nome = g.Cadastro.isNull() ? QStringLiteral("Sem Cadastro") : texto("NOMECAD");
        // the keys sort as the member orders: the padded code, then the other dimension
        const QString cadastro = g.Cadastro.isNull() ? QString() : QStringLiteral("%1").arg(g.Cadastro.toInt(), 10, 10, QChar(u'0'));
        // The separator \x1f sorts below printable characters, so centre "1" with its accounts
        // comes before centre "10", and it keeps "1"+"12" apart from "11"+"2". Person 7 enters as
        // "0000000007" and 12 as "0000000012", so text order equals numeric order; a missing
        // person is empty and comes first.
        QString chave;
        switch (tipo) {
        case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
            // Grupo is the value on which the report's outer header breaks. Kinds that leave
            // TituloDoGrupo empty get account and description further down.
            g.Grupo = g.Centro;
            g.TituloDoGrupo = g.Centro + QStringLiteral(" - ") + g.DescricaoDoCentro;
            chave = g.Centro + u'\x1f' + g.Conta;
            break;
        case TTipoDoRazaoPorCentro::CentroDeCustoPorConta:
            g.Grupo = g.Conta;
            chave = g.Conta + u'\x1f' + g.Centro;
            break;
        // The key is the account alone, so all centres that pass the filter fall into one group.
        case TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado:
            g.Grupo = g.Conta;
            chave = g.Conta;
            break;
        case TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado:
            // Lines without a person share the empty Grupo and the title "Sem Cadastro"; otherwise
            // the title is number and name.
            g.Grupo = cadastro;
            g.TituloDoGrupo = (g.Cadastro.isNull() ? QString() : QString::number(g.Cadastro.toInt()) + u' ') + g.Nome;
            chave = cadastro + u'\x1f' + g.Conta;
            break;
        case TTipoDoRazaoPorCentro::PorCadastro:
            g.Grupo = g.Conta;
            // The name goes before the number, so persons are listed alphabetically within the
            // account, while the number keeps two persons of the same name apart.
            chave = g.Conta + u'\x1f' + g.Nome + u'\x1f' + cadastro;
            break;
        }
        // Only the first row of a key creates the group, so descriptions come from that row; later
        // rows just add their lines.
        auto it = grupos.find(chave);
        if (it == grupos.end())
            it = grupos.emplace(chave, g).first;
        TLinhaDoRazaoPorCentro l;
        l.Data = q.fieldByName(QStringLiteral("Data")).asDateTime().date();
        l.Lancamento = q.fieldByName(QStringLiteral("NUMLCT")).asInteger();
        l.Lado = texto("A02_D_C").toUpper();
        l.Valor = q.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
        l.ContraPartida = texto("ContraPartida");
        TOrigemDoHistorico h;
        h.TipoDeContabilizacao = texto("TipoCtb");
        h.Historico = texto("A02_HISTOR");
        h.TipoDoDocumento = texto("TipoDoDocumento");
        h.Documento = texto("Documento");
        h.NomeDoCadastro = texto("NOMECAD");
        h.HistoricoDoDocumento = texto("HistoricoDoDocumento");
        h.DocumentoBancario = texto("DocumentoBancario");
        h.DocumentoBancarioPorExtenso = texto("DocumentoBancarioPorExtenso");
        h.Numint = q.fieldByName(QStringLiteral("Numint")).asInteger();
        // A null person converts to 0, which makes HistoricoCurtoDoRazao leave out the person's
        // name.
        h.Cadastro = g.Cadastro.toInt();
        l.Historico = HistoricoCurtoDoRazao(h);
        // Lines keep the order of the query, which the running balance below depends on.
        it->second.Linhas.push_back(l);
    }
    q.close();

    // the opening balances, each on the reports' one rule
    const QVariant vespera = razao_por_centro::Dia(periodo.VesperaDoInicio());
    // Values common to all the opening balances. Desde and Vespera bound the earlier movement,
    // both days included.
    QVariantMap valoresDoSaldo{{QStringLiteral("NUMPLC"), periodo.Plano},
                               {QStringLiteral("Desde"), razao_por_centro::Dia(periodo.PrimeiroDiaDeMovimento())},
                               {QStringLiteral("Vespera"), vespera}};
    // The same filter again, now over the alias l of the journal table in linhasAntes.
    const QString filtroDasLinhas = razao_por_centro::Condicao(tipo, o.Filtro, QStringLiteral("l"), valoresDoSaldo, QStringLiteral("FiltroDoSaldo"));
    QString filtroDosSaldos;
    if (tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado && !o.Filtro.trimmed().isEmpty()) {
        // The stored balances name their columns differently, so the entries are redirected by
        // position: 0 is the centre and 1 the account for this kind. Changing the order in
        // CamposDoRazaoPorCentro would swap the two conditions.
        std::vector<TInfoCampoFiltro> campos = CamposDoRazaoPorCentro(tipo, {});
        campos[0].NomeCompleto = QStringLiteral("s.[Centro de custo]");
        campos[1].NomeCompleto = QStringLiteral("s.[Conta]");
        const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(o.Filtro, campos), QStringLiteral("FiltroDaAbertura"));
        if (!c.texto.trimmed().isEmpty()) {
            filtroDosSaldos = QStringLiteral(" and ") + c.texto;
            for (const auto &v : c.valores)
                valoresDoSaldo.insert(v.first, v.second);
        }
    }
    // the lines before the start that the ledger would show: those split by cost centre
    const QString linhasAntes = QStringLiteral(
        "coalesce((select sum(case l.A02_D_C when 'D' then l.A02_VALOR when 'C' then -l.A02_VALOR else 0 end)\n"
        "  from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
        "  where l.NUMPLC = :NUMPLC and l.A02_CODCTA like :Prefixo and l.CONTACC is not null\n"
        "    and datediff(day, :Desde, h.Data) >= 0 and datediff(day, h.Data, :Vespera) >= 0%1), 0)");
    std::vector<TGrupoDoRazaoPorCentro> r;
    // The map is walked in key order, which becomes the order of the groups in the report.
    for (auto &[chave, g] : grupos) {
        // Each group works on its own copy, so a Numcad or Centro set for one group does not carry
        // over to the next.
        QVariantMap v = valoresDoSaldo;
        v.insert(QStringLiteral("Conta"), g.Conta);
        // the accounts under the code (codes are letters and digits)
        v.insert(QStringLiteral("Prefixo"), g.Conta + u'%');
        switch (tipo) {
        case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
        case TTipoDoRazaoPorCentro::CentroDeCustoPorConta:
            v.insert(QStringLiteral("Centro"), g.Centro);
            // Account and centre identify the group completely, and they are the only fields this
            // kind's filter offers, so the function needs no filter text.
            g.SaldoInicial = razao_por_centro::Numero(conexao, QStringLiteral("select dbo.FSaldoContaContabilComCentroDeCusto(:Conta, :Centro, :Vespera)"), v);
            // An empty subgroup title is a signal to Preencher, which then prints the account
            // there.
            g.TituloDoSubgrupo = tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCusto ? QString()
                                                                                     : g.Centro + QStringLiteral(" - ") + g.DescricaoDoCentro;
            break;
        case TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado: {
            QString cadastro;
            if (o.Cadastro != 0) {
                cadastro = QStringLiteral(" and l.NUMCAD = :Numcad");
                v.insert(QStringLiteral("Numcad"), o.Cadastro);
            }
            // Adds earlier movement and stored balances. Each part has its own coalesce, since a
            // null in either would make the whole sum null.
            g.SaldoInicial = razao_por_centro::Numero(conexao,
                                    QStringLiteral("select ") + linhasAntes.arg(filtroDasLinhas + cadastro)
                                        + QStringLiteral(" + coalesce((select sum(s.Saldo) from SaldoContaCC s where s.NUMPLC = :NUMPLC\n"
                                                         "  and s.Conta like :Prefixo")
                                        + filtroDosSaldos + QStringLiteral("), 0)"),
                                    v);
            break;
        }
        case TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado: {
            // "= null" matches no row in SQL, so lines without a person need "is null". The
            // opening balance of this kind is made of movement alone.
            QString cadastro = QStringLiteral(" and l.NUMCAD is null");
            if (!g.Cadastro.isNull()) {
                cadastro = QStringLiteral(" and l.NUMCAD = :Numcad");
                v.insert(QStringLiteral("Numcad"), g.Cadastro);
            }
            g.SaldoInicial = razao_por_centro::Numero(conexao, QStringLiteral("select ") + linhasAntes.arg(filtroDasLinhas + cadastro), v);
            break;
        }
        case TTipoDoRazaoPorCentro::PorCadastro:
            v.insert(QStringLiteral("Numcad"), g.Cadastro);
            // Without a start date there is no day before it to ask about, so the balance starts
            // at zero and no query is run.
            g.SaldoInicial = o.Inicio.isValid() ? razao_por_centro::Numero(conexao, QStringLiteral("select dbo.FSaldoContaContabilPorCadastro(:Conta, :Numcad, :Vespera)"), v)
                                                : 0.0;
            g.TituloDoSubgrupo = g.Nome;
            g.RotuloDoGrupo = QString::fromUtf8("Conta Contábil: ");
            break;
        }
        // Reached empty by the kinds whose outer group is the account. Both arguments are replaced
        // in one call, so a "%1" within the code or description is not expanded.
        if (g.TituloDoGrupo.isEmpty())
            g.TituloDoGrupo = QStringLiteral("%1 - %2").arg(g.Conta, g.DescricaoDaConta);
        // A positive balance is a debit one. Opening 100, debit 50 and credit 30 leave 150 and
        // then 120 on the two lines; the last line equals SaldoInicial + Debitos - Creditos.
        double saldo = g.SaldoInicial;
        for (TLinhaDoRazaoPorCentro &l : g.Linhas) {
            g.Debitos += l.Debito();
            g.Creditos += l.Credito();
            saldo += l.Debito() - l.Credito();
            l.Saldo = saldo;
        }
        // The group is moved out of the map, so g must not be read after this.
        r.push_back(std::move(g));
    }
    return r;
}

// The data form.

namespace razao_por_centro {

// Gives a report expression such as [Razao."Grupo"]. The prefix has to match the name under which
// the view registers its dataset.
QString Campo(const char *campo)
{
    return QStringLiteral("[Razao.\"") + QLatin1String(campo) + QStringLiteral("\"]");
}

// Adds a text cell with a fixed height of 12; alignment is touched only for right-aligned columns.
report::Memo &Coluna(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto, bool direita = false)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

} // namespace razao_por_centro

// Builds the layout in code: an outer header on Grupo, an inner one on Chave with the column
// titles, a detail row and a footer for the totals. The data arrives later, through Preencher.
TRazaoPorCentroVisualizacao::TRazaoPorCentroVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RazaoPorCentroVisualizacao"));
    setWindowTitle(QString::fromUtf8("Razão"));
    Razao.setLocal(true);
    // Every field is text, because Preencher stores values already formatted. The names are used
    // again as strings in the bands and in Preencher, so renaming one means changing all three
    // places.
    for (const char *campo : {"Grupo", "TituloDoGrupo", "Chave", "Subgrupo", "Data", "Numlct", "Historico", "ContraPartida", "Debito", "Credito",
                              "Saldo", "NatSaldo", "TotalDebitos", "TotalCreditos"})
        Razao.addField(QLatin1String(campo), db::FieldType::String, 300);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // One dataset is registered under two names; the previous frpCampos is removed first so that
    // the name now leads to Razao. The expressions and the detail band use the name "Razao".
    Relatorio.addDataset(QStringLiteral("frpCampos"), Razao);
    Relatorio.addDataset(QStringLiteral("Razao"), Razao);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 40, 700, 14));
    grupo.setCondition(razao_por_centro::Campo("Grupo"));
    grupo.setRepeatOnEveryPage(true);
    razao_por_centro::Coluna(grupo, QStringLiteral("ghdGrupo"), 0, 0, 700, razao_por_centro::Campo("TituloDoGrupo"));
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndConta"), QRectF(0, 56, 700, 28));
    // Chave is a different number for each group, so two neighbouring groups with identical titles
    // still get separate headers and footers.
    cab.setCondition(razao_por_centro::Campo("Chave"));
    razao_por_centro::Coluna(cab, QStringLiteral("ghdSubgrupo"), 0, 0, 700, razao_por_centro::Campo("Subgrupo"));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 90, 700, 13));
    det.setDataset(QStringLiteral("Razao"));
    // One table feeds both the headings and the detail cells, which keeps them aligned.
    const struct {
        const char *titulo, *memo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Data", "mdtData", "Data", 0, 55, false},
        {"Núm. Lanc.", "mdtNumero", "Numlct", 57, 45, true},
        {"Histórico", "mdtHistorico", "Historico", 105, 240, false},
        {"Débito", "mdtDebito", "Debito", 347, 65, true},
        {"Contra Partida", "mdtContraPartida", "ContraPartida", 414, 70, false},
        {"Crédito", "mdtCredito", "Credito", 486, 65, true},
        {"Saldo", "mdtSaldo", "Saldo", 553, 100, true},
        {"", "mdtNatSaldo", "NatSaldo", 655, 30, false},
    };
    for (const auto &c : colunas) {
        // The heading takes its name from the detail cell: "mdtData" loses three letters and
        // becomes "ghdData". Its y of 14 leaves the first row of the band to the subgroup title.
        razao_por_centro::Coluna(cab, QStringLiteral("ghd") + QLatin1String(c.memo).mid(3), c.x, 14, c.largura, QString::fromUtf8(c.titulo), c.direita);
        razao_por_centro::Coluna(det, QLatin1String(c.memo), c.x, 0, c.largura, razao_por_centro::Campo(c.campo), c.direita);
    }
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndFooter"), QRectF(0, 110, 700, 16));
    // Position and width repeat those of the debit and credit columns in the table above, so a
    // change there has to be made here too.
    razao_por_centro::Coluna(rodape, QStringLiteral("grpDebitos"), 347, 2, 65, razao_por_centro::Campo("TotalDebitos"), true);
    razao_por_centro::Coluna(rodape, QStringLiteral("grpCreditos"), 486, 2, 65, razao_por_centro::Campo("TotalCreditos"), true);
}

// Writes one opening row per group and then one row per line. Titles and totals are repeated on
// all rows of a group, as the headers and the footer read them from the dataset. Mascara and
// TotaisDaConta must be set before the call.
void TRazaoPorCentroVisualizacao::Preencher(const std::vector<TGrupoDoRazaoPorCentro> &grupos)
{
    db::Dataset &d = Razao;
    d.close();
    d.open();
    int n = 0;
    for (const TGrupoDoRazaoPorCentro &g : grupos) {
        const QString chave = QString::number(++n);
        const QString conta = CodigoImpresso(Mascara, g.Conta);
        QString titulo = g.TituloDoGrupo;
        // Swaps the raw account code at the start of the title for its printed form: if "1101"
        // prints as "1.1.01", "1101 - Caixa" becomes "1.1.01 - Caixa". Titles that begin with a
        // centre or person do not match and stay as they are.
        if (titulo.startsWith(g.Conta + QStringLiteral(" - ")))
            titulo = conta + titulo.mid(g.Conta.size());
        QString subgrupo = g.TituloDoSubgrupo;
        // A subgroup title that was given is kept; an empty one becomes printed account and
        // description.
        if (subgrupo.isEmpty() || titulo.startsWith(conta))
            subgrupo = subgrupo.isEmpty() ? conta + QStringLiteral(" - ") + g.DescricaoDaConta : subgrupo;
        // Only "C" is shown as a credit account; any other nature, an empty one included, reads as
        // debit.
        subgrupo += g.Natureza == u"C" ? QStringLiteral(" (Credora)") : QStringLiteral(" (Devedora)");
        // The label is added last, because the test above needs the title to begin with the
        // account code.
        titulo.prepend(g.RotuloDoGrupo);
        const auto linha = [&](const QString &data, const QString &numero, const QString &historico, const QString &contra, const QString &debito,
                               const QString &credito, double saldo) {
            d.append();
            d.fieldByName(QStringLiteral("Grupo")).setValue(g.Grupo);
            d.fieldByName(QStringLiteral("TituloDoGrupo")).setValue(titulo);
            d.fieldByName(QStringLiteral("Chave")).setValue(chave);
            d.fieldByName(QStringLiteral("Subgrupo")).setValue(subgrupo);
            d.fieldByName(QStringLiteral("Data")).setValue(data);
            d.fieldByName(QStringLiteral("Numlct")).setValue(numero);
            d.fieldByName(QStringLiteral("Historico")).setValue(historico);
            d.fieldByName(QStringLiteral("ContraPartida")).setValue(contra);
            d.fieldByName(QStringLiteral("Debito")).setValue(debito);
            d.fieldByName(QStringLiteral("Credito")).setValue(credito);
            // The number loses its sign here, so the next field, computed from the signed balance
            // and the account's nature, has to accompany it.
            d.fieldByName(QStringLiteral("Saldo")).setValue(razao_por_centro::Valor(saldo));
            d.fieldByName(QStringLiteral("NatSaldo")).setValue(SufixoSaldoContabil(saldo, g.Natureza));
            // The footer band exists for all the kinds; empty texts leave it blank where totals
            // are not wanted.
            d.fieldByName(QStringLiteral("TotalDebitos")).setValue(TotaisDaConta ? razao_por_centro::Valor(g.Debitos) : QString());
            d.fieldByName(QStringLiteral("TotalCreditos")).setValue(TotaisDaConta ? razao_por_centro::Valor(g.Creditos) : QString());
            d.post();
        };
        // The opening row carries only its caption and the balance; date, number and amounts stay
        // blank.
        linha({}, {}, QStringLiteral("SALDO INICIAL"), {}, {}, {}, g.SaldoInicial);
        for (const TLinhaDoRazaoPorCentro &l : g.Linhas)
            linha(l.Data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(l.Lancamento), l.Historico,
                  l.ContraPartida.isEmpty() ? QString() : CodigoImpresso(Mascara, l.ContraPartida), razao_por_centro::Valor(l.Debito()), razao_por_centro::Valor(l.Credito()), l.Saldo);
    }
    d.first();
}

// The windows.

namespace razao_por_centro {

// The object name and window title of each kind. Two kinds share a title but have different names,
// so the name is what tells their windows apart. Titles hold accents and must be read as UTF-8.
struct TMembro {
    TTipoDoRazaoPorCentro tipo;
    const char *nome, *titulo;
};
const TMembro kMembros[] = {
    {TTipoDoRazaoPorCentro::ContaPorCentroDeCusto, "RazaoContaPorCentroDeCusto", "Razão Conta Contábil por Centro de Custo"},
    {TTipoDoRazaoPorCentro::CentroDeCustoPorConta, "RazaoCentroDeCustoPorConta", "Razão Centro de Custo por Conta Contábil"},
    {TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado, "RazaoContaPorCentroDeCustoAgrupado", "Razão Conta Contábil por Centro de Custo"},
    {TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado, "RazaoContaPorCentroDeCustoECadastroAgrupado",
     "Razão Conta Contábil por Cadastro e Centro de Custo"},
    {TTipoDoRazaoPorCentro::PorCadastro, "RazaoPorCadastro", "Razão por Cadastro"},
};

// Takes the kind as an argument because the window needs it while its base class is being
// constructed, before the member Tipo is set. A kind absent from the table falls back to the first
// entry.
const TMembro &Membro(TTipoDoRazaoPorCentro t)
{
    for (const TMembro &m : kMembros)
        if (m.tipo == t)
            return m;
    return kMembros[0];
}

} // namespace razao_por_centro

TRazaoPorCentro::TRazaoPorCentro(TTipoDoRazaoPorCentro tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QLatin1String(razao_por_centro::Membro(tipo).nome), QString::fromUtf8(razao_por_centro::Membro(tipo).titulo),
                         std::move(solicitante), QStringLiteral("edtDataFim"), QStringLiteral("edtDataIni"), QStringLiteral("cbxMovimento")),
      Tipo(tipo)
{
    // Only this kind requires a centre and lists by it, and only it gets the link and the e-mail
    // tab. Email and lblEnviarEmail are therefore tested before use elsewhere.
    if (tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCusto) {
        lblEnviarEmail = new QLabel(QString::fromUtf8("Enviar e-mail para o responsável do centro de custo"), painel_);
        lblEnviarEmail->setObjectName(QStringLiteral("lblEnviarEmail"));
        lblEnviarEmail->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        lblEnviarEmail->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal, so eventFilter watches for the mouse release.
        lblEnviarEmail->installEventFilter(this);
        grade_->addWidget(lblEnviarEmail, 6, 0, 1, 4);
        Email = std::make_unique<TAbaDeEmail>(*this, QStringLiteral("E-mail"));
    }
    // these ledgers take their dimensions from the filter; only the grouped one by cost centre
    // offers a person
    Concluir();
    for (QWidget *w : std::initializer_list<QWidget *>{lblFilial, edtFilial, lblObra, edtObra, lblSCP, edtSCP, edtPaginaInicial})
        w->hide();
    // the grouped one by cost centre offers the person's number alone, where the company's
    // accounting uses persons: no label, no list
    lblNumcad->hide();
    cbxNumcad->setProperty("semLista", true);
    cbxNumcad->hide();
    // Hiding the edit also has an effect on the data: Opcoes reads a hidden one as person 0.
    if (tipo != TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado)
        edtNumcad->hide();
    else
        edtNumcad->setToolTip(QStringLiteral("Cadastro"));
    cbxSoMovimento->setText(QStringLiteral("Mostrar somente as contas com movimento"));
    cbxSoMovimento->setVisible(tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCusto);
    // No alias here, so the filter editor works with bare column names.
    DefinirCamposDoFiltro(CamposDoRazaoPorCentro(tipo, {}));
}

// The memo shows a sentence when no filter is set. It is recognised by its beginning and sent on
// as an empty filter, so that it is not parsed as a condition.
void TRazaoPorCentro::lblEnviarEmailClick()
{
    if (!Email)
        return;
    const QString filtro = memFiltro->toPlainText();
    Email->Enviar(filtro.trimmed().startsWith(QString::fromUtf8("Não há nenhum filtro definido")) ? QString() : filtro,
                  QString::fromUtf8("Razão por centro de custo"), QString::fromUtf8("_Razão"), QString::fromUtf8("Razão.xlsx"));
}

// The release on the link is handled inside ExecutarProtegido and consumed by returning true; all
// other events go on to the base class.
bool TRazaoPorCentro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (lblEnviarEmail && objeto == lblEnviarEmail && evento->type() == QEvent::MouseButtonRelease) {
        ExecutarProtegido(this, QStringLiteral("TRazaoPorCentro::lblEnviarEmailClick"), [this] { lblEnviarEmailClick(); });
        return true;
    }
    return TRelatorioContabil::eventFilter(objeto, evento);
}

TOpcoesDoRazaoPorCentro TRazaoPorCentro::Opcoes() const
{
    const TOpcoesContabeis c = OpcoesContabeis();
    TOpcoesDoRazaoPorCentro o;
    o.Tipo = Tipo;
    o.Inicio = c.Inicio;
    o.Fim = c.Fim;
    o.Filtro = c.Filtro;
    // isHidden() reflects an explicit hide, whereas isVisible() would also be false while the
    // window itself is not on screen.
    o.Cadastro = edtNumcad->isHidden() ? 0 : c.Cadastro;
    return o;
}

// The ledger by person accepts open periods, so it words four cases itself: both dates, only a
// start, only an end, or none, which gives no text. The other kinds leave the period to
// TextoPeriodo.
QString TRazaoPorCentro::DescricaoDasOpcoes()
{
    const TOpcoesDoRazaoPorCentro o = Opcoes();
    if (Tipo == TTipoDoRazaoPorCentro::PorCadastro) {
        const QString de = o.Inicio.toString(QStringLiteral("dd/MM/yyyy")), ate = o.Fim.toString(QStringLiteral("dd/MM/yyyy"));
        if (o.Inicio.isValid() && o.Fim.isValid())
            return QStringLiteral("\nPeríodo: De ") + de + QStringLiteral(" a ") + ate;
        if (o.Inicio.isValid())
            return QString::fromUtf8("\nPeríodo: A partir de ") + de;
        if (o.Fim.isValid())
            return QString::fromUtf8("\nPeríodo: Até ") + ate;
        return {};
    }
    QString d = TextoPeriodo(o.Inicio, o.Fim);
    if (o.Cadastro != 0)
        d += QStringLiteral("\nCadastro: ") + CodigoENome(cbxNumcad, QString::number(o.Cadastro));
    return d;
}

// Takes a snapshot of the options, so AbrirDataSets computes with the same values that were
// checked here, even if the controls change in between.
TVisualizacaoDeRelatorio *TRazaoPorCentro::CriarTelaDeVisualizacao()
{
    opcoes_ = Opcoes();
    QString mascara;
    if (Tipo != TTipoDoRazaoPorCentro::PorCadastro) {
        const TPeriodoContabil p = PeriodoContabil(opcoes_.Inicio, opcoes_.Fim);
        mascara = p.Mascara;
    } else {
        // The ledger by person takes the mask straight from the end date and does not go through
        // PeriodoContabil, matching how CalcularRazaoPorCentro treats its dates.
        mascara = ObterMascaraPlano(opcoes_.Fim);
    }
    // the required condition is checked before anything is built, also with the filter ignored
    ValidarFiltroDoRazaoPorCentro(Tipo, opcoes_.Filtro);
    auto *v = new TRazaoPorCentroVisualizacao(ui::mainWindow());
    v->Mascara = mascara;
    v->TotaisDaConta = razao_por_centro::Agrupado(Tipo);
    return v;
}

// Does nothing when the current view is not of this report's type or the data module does not
// exist.
void TRazaoPorCentro::AbrirDataSets()
{
    auto *tela = qobject_cast<TRazaoPorCentroVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularRazaoPorCentro(ModuloDados->Empresa, opcoes_));
}

// The five openers differ only in the kind they pass. Each takes over the requester and moves it
// into the new window, so the caller's pointer is empty afterwards.
void AbrirRazaoContaPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoPorCentro(TTipoDoRazaoPorCentro::ContaPorCentroDeCusto, ui::mainWindow(), std::move(solicitante)));
}

void AbrirRazaoCentroDeCustoPorConta(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoPorCentro(TTipoDoRazaoPorCentro::CentroDeCustoPorConta, ui::mainWindow(), std::move(solicitante)));
}

// This kind is the one whose window keeps the person number visible.
void AbrirRazaoContaPorCentroDeCustoAgrupado(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoPorCentro(TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado, ui::mainWindow(), std::move(solicitante)));
}

void AbrirRazaoContaPorCentroDeCustoECadastroAgrupado(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoPorCentro(TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado, ui::mainWindow(), std::move(solicitante)));
}

void AbrirRazaoPorCadastro(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoPorCentro(TTipoDoRazaoPorCentro::PorCadastro, ui::mainWindow(), std::move(solicitante)));
}
