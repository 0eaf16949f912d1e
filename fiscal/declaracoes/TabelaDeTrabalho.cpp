/*
 * Gathers a branch's fiscal rows for a period into a temporary table and hands them back as book
 * rows. The statement is put together from fixed SQL plus the text that Itens and Coluna produce;
 * period, branch and excluded blocks go in as parameters, while the table name is put in by text
 * replacement. Criar has to run before Linhas, and Apagar runs both at the start of Criar and in
 * the destructor, guarded by criada_. All three use the same connection, since a # table is
 * visible only to the session that made it.
 */
#include "fiscal/declaracoes/TabelaDeTrabalho.h"

#include "fiscal/declaracoes/Declaracoes.h"

#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QDateTime>

#include <atomic>

namespace fiscal {

namespace trabalho {

// The values of an item block come from its document's items of that CFOP (the document's own
// when it has none); a substitution block has no item values.
const char *const kItens =
    "left join (select e.NUMINT as NUMINT, e.CODFIS as CODFIS, sum(coalesce(e.LF_ISENCAO, 0)) as LF_ISENCAO,\n"
    "    sum(coalesce(e.LF_NAOINCI, 0)) as LF_NAOINCI, sum(coalesce(e.LF_SUSPENS, 0)) as LF_SUSPENS, sum(coalesce(e.LF_DIFERIM, 0)) as LF_DIFERIM,\n"
    "    sum(coalesce(e.LF_OUTRAS, 0)) as LF_OUTRAS, sum(coalesce(e.LF_BASEREDUZIDA, 0)) as LF_BASEREDUZIDA, sum(coalesce(e.%ST%, 0)) as LF_SUBSTRB\n"
    "  from %TABELA%IT e where coalesce(e.Componente, 'N') <> 'S' group by e.NUMINT, e.CODFIS) %A%\n"
    "  on f.Tabela = '%TABELA%' and %A%.NUMINT = f.NUMINT and %A%.CODFIS = f.CODFIS\n";

// Turns the template into one join. The inner grouping by NUMINT and CODFIS gives at most one row
// per pair, so joining it never multiplies a fiscal row. The alias must be the one Coluna reads,
// ip or ir.
QString Itens(const char *tabela, const char *st, const char *apelido)
{
    QString s = QString::fromUtf8(kItens);
    s.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(tabela));
    s.replace(QStringLiteral("%ST%"), QString::fromUtf8(st));
    s.replace(QStringLiteral("%A%"), QString::fromUtf8(apelido));
    return s;
}

// The joins test f.Tabela, so for a DOCREC row ip and p are null and the value is ir's, or r's
// when no item has that CFOP. With item outras 30 and document outras 50 the result is 30. A null
// column name means the document uses the item's name.
QString Coluna(const char *coluna, const char *stPagar, const char *stReceber)
{
    const QString c = QString::fromUtf8(coluna);
    const QString cp = stPagar ? QString::fromUtf8(stPagar) : c;
    const QString cr = stReceber ? QString::fromUtf8(stReceber) : c;
    return QStringLiteral("  case when f.Bloco = f.Tabela then coalesce(ip.%1, ir.%1, p.%2, r.%3, 0) else 0 end as %1,\n").arg(c, cp, cr);
}

}

QString CriacaoDaTabelaFiscalDeTrabalho()
{
    using namespace trabalho;
    QString s = QString::fromUtf8(
        "select f.MOVIMENTO as MOVIMENTO, f.FILIAL as FILIAL, f.Tabela as TABELA, f.NUMINT as NUMINT, f.NUMCAD as NUMCAD,\n"
        "  coalesce(f.ESTADO, '') as ESTADO, coalesce(f.CODFIS, '') as CODFIS, coalesce(f.DESTORIG, '') as DESTORIG, f.[Situação] as [Situação],\n"
        "  f.Bloco as Bloco, coalesce(f.VALORCONTABILbloco, 0) as ValorContabilBloco, coalesce(f.Valorlcto, 0) as VALORLCTO,\n"
        "  coalesce(f.BASECALC, 0) as BASECALC, coalesce(f.ICM, 0) as ICM, coalesce(f.[Isentas ICMS], 0) as [ISENTAS ICMS],\n"
        "  coalesce(f.[Outras ICMS], 0) as [OUTRAS ICMS], coalesce(f.ICMSSTRIB, 0) as ICMSSTRIB, coalesce(f.IPI, 0) as IPIValor,\n"
        "  case when f.Bloco = f.Tabela then coalesce(p.IPIDESPINC, r.IPIDESPINC, 0) else 0 end as IPIDespInc,\n");
    // The two document tables spell the substitution column differently, hence the explicit names;
    // the output alias is LF_SUBSTRB for both.
    s += Coluna("LF_ISENCAO", nullptr, nullptr) + Coluna("LF_NAOINCI", nullptr, nullptr) + Coluna("LF_SUSPENS", nullptr, nullptr)
        + Coluna("LF_DIFERIM", nullptr, nullptr) + Coluna("LF_OUTRAS", nullptr, nullptr) + Coluna("LF_BASEREDUZIDA", nullptr, nullptr)
        + Coluna("LF_SUBSTRB", "LF_SUBTRIB", "LF_SUBSTRB");
    s += QString::fromUtf8(
        "  0 as [Imposto não aproveitado], coalesce(es.Nome, '') as NomeEstado, coalesce(c.CIDADE, '') as Cidade,\n"
        "  coalesce(cf.APLICACAO, '') as AplicacaoCFOP, coalesce(cl.APLICACAO, '') as AplicacaoCliente, coalesce(t.MODFISCAL, '') as MODFISCAL\n"
        "into #Trabalho\n"
        "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
        "  left join DOCPAG p on f.Tabela = 'DOCPAG' and p.NUMINT = f.NUMINT\n"
        "  left join DOCREC r on f.Tabela = 'DOCREC' and r.NUMINT = f.NUMINT\n");
    s += Itens("DOCPAG", "LF_SUBTRIB", "ip") + Itens("DOCREC", "LF_SUBSTRB", "ir");
    s += QString::fromUtf8(
        "  left join CADASTRO c on c.NUMCAD = f.NUMCAD\n"
        "  left join Estados es on es.Estado = f.ESTADO\n"
        "  left join CODFIS cf on cf.CODFIS = f.CODFIS\n"
        "  left join CLIENTE cl on f.Tabela = 'DOCREC' and cl.CLIENTE = f.NUMCAD\n"
        "  left join DOCUMENT t on t.CODDOC = f.CODDOC\n"
        "where f.FILIAL = :FILIAL and f.Bloco not in (:BLOCO1, :BLOCO2)");
    return s;
}

TTabelaFiscalDeTrabalho::TTabelaFiscalDeTrabalho(db::Connection *conexao) : conexao_(conexao)
{
    // The atomic counter gives each object in the process its own number, so two objects alive on
    // one connection don't collide.
    static std::atomic<int> execucoes{0};
    nome_ = QStringLiteral("#TrabalhoFiscal%1").arg(++execucoes);
}

TTabelaFiscalDeTrabalho::~TTabelaFiscalDeTrabalho()
{
    // An exception leaving a destructor would end the program, so a failed drop is swallowed here.
    try {
        Apagar();
    } catch (...) {
    }
}

void TTabelaFiscalDeTrabalho::Criar(const QDate &inicio, const QDate &fim, const QString &filial, const QStringList &blocosExcluidos)
{
    // The name stays the same for the object's whole life, and select into fails when the table
    // already exists.
    Apagar();
    db::Dataset cria(QStringLiteral("CriaTemp"));
    cria.setConnection(conexao_);
    cria.setCommandTimeout(0);
    QString sql = CriacaoDaTabelaFiscalDeTrabalho();
    // The replaced text isn't scanned again, so a name that itself begins with #Trabalho is put in
    // just once.
    sql.replace(QStringLiteral("#Trabalho"), nome_);
    cria.setSql(sql);
    cria.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(inicio, QTime(0, 0)));
    cria.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(fim, QTime(0, 0)));
    cria.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    // The statement has exactly two places for blocks. An empty list sends "-" to both, and a
    // single block is sent twice.
    cria.paramByName(QStringLiteral("BLOCO1")).setValue(blocosExcluidos.value(0, QStringLiteral("-")));
    cria.paramByName(QStringLiteral("BLOCO2")).setValue(blocosExcluidos.value(1, blocosExcluidos.value(0, QStringLiteral("-"))));
    cria.execSQL();
    // Set only after the statement succeeded, so a failed fill leaves nothing for Apagar to drop.
    criada_ = true;
}

std::vector<TLinhaDoLivro> TTabelaFiscalDeTrabalho::Linhas()
{
    // The order by gives the rows a repeatable sequence, which a table without an index does not
    // promise.
    db::Dataset q(QStringLiteral("Trabalho"));
    q.setConnection(conexao_);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(QStringLiteral("select * from %1 order by NUMINT, CODFIS, Bloco").arg(nome_));
    return LinhasDoConjunto(q);
}

void TTabelaFiscalDeTrabalho::Apagar()
{
    if (!criada_)
        return;
    // Cleared before the drop, so if the drop throws the destructor doesn't try it again.
    criada_ = false;
    db::Dataset apaga(QStringLiteral("DeletaTemp"));
    apaga.setConnection(conexao_);
    apaga.setSql(QStringLiteral("drop table %1").arg(nome_));
    apaga.execSQL();
}

}
