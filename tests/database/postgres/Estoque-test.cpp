// The stock engine on both engines: the view of the stock movements and the balances and average
// costs before a day, through the same procedures and functions, on an SQLite server folder and
// on the PostgreSQL schema.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/Procedimentos.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace estoque_teste {

using database::TipoBanco;

// Branch 01 with two own places and one held by others, branch 02 with one. Product 1 comes in
// at place 1 on the 10th at 23:59 and at place 2 on the 11th at 00:00, goes out of place 1 on the
// 12th; a cancelled entry and an item that moves no stock count for nothing.
const char kMovimentos[] =
    "insert into FILIAL (FILIAL) values ('01')\n"
    "insert into FILIAL (FILIAL) values ('02')\n"
    "insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('1', '01', 'N')\n"
    "insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('2', '01', 'N')\n"
    "insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('9', '01', 'S')\n"
    "insert into LOCAL (LOCAL, FILIAL, Terceiro) values ('3', '02', 'N')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef) values (1, 'A1', 'Parafuso', 'UN', '01')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef) values (2, 'B2', 'Porca', 'UN', '01')\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC) values (101, 'Entrada', 'E', '1', '2026-05-10', '2026-05-10 23:59:00.000', 'P', 'NF', '11')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (101, 1, 10, 5, 0)\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (102, 'Entrada', 'E', '2', '2026-05-11', '2026-05-11 00:00:00.000', 'P')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (102, 1, 4, 8, 0)\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (103, 'Entrada', 'E', '9', '2026-05-01', '2026-05-01', 'P')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (103, 1, 100, 1, 0)\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (104, 'Entrada', 'E', '1', '2026-05-01', '2026-05-01', 'C')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (104, 1, 50, 1, 0)\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (105, 'Entrada', 'E', '1', '2026-05-01', '2026-05-01', 'P')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, TIPMOVIT) values (105, 1, 7, 1, 0, 'N')\n"
    "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO) values (106, 'Entrada', 'E', '3', '2026-05-05', '2026-05-05', 'P')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (106, 1, 2, 1, 0)\n"
    "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CLIENTE) values (201, 'Venda', 'S', '1', '2026-05-12', '2026-05-12 10:00:00.000', 'P', 77)\n"
    "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 1, 3, 20)\n"
    // product 3 in two colours and without one at place 1 on the 10th at 23:59, blue going out on
    // the 12th at 10:00; one blue at branch 02's place
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef) values (3, 'C3', 'Tinta', 'UN', '01')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (101, 3, 6, 2, 0, 'AZ')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (101, 3, 5, 2, 0, 'VM')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI) values (101, 3, 4, 2, 0)\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, COR) values (106, 3, 1, 2, 0, 'AZ')\n"
    "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COR) values (201, 3, 2, 9, 'AZ')\n"
    // product 4 comes in at place 1 with its taxes and never goes out; the company resells
    "insert into PEMPRESA (BaseFiscal) values ('R')\n"
    "insert into REF (Numref, Codref, Ident, Unidade, TipRef) values (4, 'D4', 'Cola', 'UN', '01')\n"
    "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ICMS) values (101, 4, 2, 10, 1, 3)";

QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    bool numero = false;
    const double d = v.toDouble(&numero);
    if (numero && v.typeId() != QMetaType::QString)
        return QString::number(d, 'g', 12);
    return v.toString().trimmed();  // CHAR pads on PostgreSQL
}

QString linhas(db::Connection &c, const QString &sql, const QDateTime &d)
{
    const db::ParamLookup p = [&](const QString &nome) { return nome.compare(u"D", Qt::CaseInsensitive) == 0 ? QVariant(d) : QVariant(); };
    try {
        const db::Result r = c.session().execute(c, sql, p, 30);
        QStringList out;
        for (const QVariantList &l : r.rows) {
            QStringList v;
            for (const QVariant &x : l)
                v << texto(x);
            out << v.join(u'|');
        }
        return out.join(u';');
    } catch (const db::Error &e) {
        return QStringLiteral("(erro) ") + e.message();
    }
}

QString chamar(db::Connection &c, const char *procedimento, const char *lugar, const QDateTime &d, int produto = 1, const char *cor = nullptr)
{
    QVariantMap in{{QStringLiteral("NUMREF"), produto}, {QStringLiteral("DATA"), d}}, out;
    if (cor)
        in.insert(QStringLiteral("COR"), QString::fromLatin1(cor));
    if (lugar)
        in.insert(QString::fromLatin1(procedimento).contains(u"Filial") ? QStringLiteral("FILIAL") : QStringLiteral("LOCAL"), QString::fromLatin1(lugar));
    std::vector<db::Rowset> rowsets;
    try {
        c.session().call(c, QString::fromLatin1(procedimento), in, out, rowsets);
    } catch (const db::Error &e) {
        return QStringLiteral("(erro) ") + e.message();
    }
    if (out.contains(QStringLiteral("DATA")))
        return out.value(QStringLiteral("DATA")).toDateTime().toString(Qt::ISODate);
    return texto(out.value(QStringLiteral("ESTOQUE"), out.value(QStringLiteral("CUSTOMEDIO"))));
}

void preparar(db::Connection &c)
{
    c.execute(QString::fromUtf8(kMovimentos));
    // the average costs of branch 01's places and of branch 02's, from the start of the month
    for (const char *filial : {"01", "02"}) {
        QVariantMap in{{QStringLiteral("Numref"), 1}, {QStringLiteral("Filial"), QString::fromLatin1(filial)},
                       {QStringLiteral("DataInicial"), QDateTime(QDate(2026, 5, 1), QTime(0, 0))}}, out;
        std::vector<db::Rowset> r;
        c.session().call(c, QStringLiteral("CalcularCustoMedio"), in, out, r);
    }
}

struct Chamada {
    const char *procedimento;
    const char *lugar;
    const char *data;
    const char *esperado;
    int produto = 1;
    const char *cor = nullptr;
};

// "Before the day": any time given with the date counts from its midnight. Costs keep the six
// decimals the cost table stores.
const Chamada kChamadas[] = {
    {"BuscarEstoqueInicialNoLocal", "1", "2026-05-10T00:00:00", "0"},
    {"BuscarEstoqueInicialNoLocal", "1", "2026-05-11T00:00:00", "10"},
    {"BuscarEstoqueInicialNoLocal", "1", "2026-05-11T15:00:00", "10"},
    {"BuscarEstoqueInicialNoLocal", "2", "2026-05-11T00:00:00", "0"},
    {"BuscarEstoqueInicialNoLocal", "9", "2026-05-02T00:00:00", "100"},
    {"BuscarEstoqueInicialNaFilial", "01", "2026-05-12T00:00:00", "14"},
    {"BuscarEstoqueInicialNaFilial", "01", "2026-05-13T00:00:00", "11"},
    {"BuscarEstoqueInicialNaFilial", "02", "2026-05-13T00:00:00", "2"},
    {"BuscarEstoqueInicial", nullptr, "2026-05-13T00:00:00", "113"},
    {"BuscarCustoMedioInicialNoLocal", "1", "2026-05-11T00:00:00", "5"},
    {"BuscarCustoMedioInicialNoLocal", "1", "2026-05-10T00:00:00", "0"},
    {"BuscarCustoMedioInicialNoLocal", "2", "2026-05-12T00:00:00", "8"},
    // weighed by the own places' balances; the place held by others stays out
    {"BuscarCustoMedioInicialNaFilial", "01", "2026-05-12T00:00:00", "5.857143"},
    {"BuscarCustoMedioInicialNaFilial", "01", "2026-05-13T00:00:00", "6.090909"},
    {"BuscarCustoMedioInicialNaFilial", "02", "2026-05-06T00:00:00", "1"},
    // at the date: through the end of that day, whatever the time given
    {"BuscarEstoqueNaFilial", "01", "2026-05-10T00:00:00", "10"},
    {"BuscarEstoqueNaFilial", "01", "2026-05-12T08:00:00", "11"},
    {"BuscarEstoqueNaFilial", "02", "2026-05-31T00:00:00", "2"},
    {"BuscarCustoMedioNaFilial", "01", "2026-05-12T00:00:00", "6.090909"},
    {"BuscarCustoMedioNaFilial", "01", "2026-05-09T00:00:00", "0"},
    // by colour: each colour's own movements; no colour is the stock kept without one
    {"BuscarEstoqueNoLocalCor", "1", "2026-05-10T00:00:00", "6", 3, "AZ"},
    {"BuscarEstoqueNoLocalCor", "1", "2026-05-12T00:00:00", "4", 3, "AZ"},
    {"BuscarEstoqueNoLocalCor", "1", "2026-05-12T00:00:00", "5", 3, "VM"},
    {"BuscarEstoqueNoLocalCor", "1", "2026-05-12T00:00:00", "4", 3, ""},
    {"BuscarEstoqueNoLocalCor", "1", "2026-05-09T00:00:00", "0", 3, "AZ"},
    // before the moment: the exit of the 12th at 10:00 counts from 10:00 on
    {"BuscarEstoqueInicialNoLocalCor", "1", "2026-05-12T10:00:00", "6", 3, "AZ"},
    {"BuscarEstoqueInicialNoLocalCor", "1", "2026-05-12T10:00:01", "4", 3, "AZ"},
    {"BuscarEstoqueNaFilialCor", "01", "2026-05-12T00:00:00", "4", 3, "AZ"},
    {"BuscarEstoqueNaFilialCor", "02", "2026-05-12T00:00:00", "1", 3, "AZ"},
    {"BuscarEstoqueInicialNaFilialCor", "01", "2026-05-11T00:00:00", "6", 3, "AZ"},
    {"BuscarDataUltimoMovimento", nullptr, "2026-05-01T00:00:00", "2026-05-12T10:00:00"},
};

struct Consulta {
    const char *tsql;
    const char *esperado;
    const char *data = nullptr;
};

const Consulta kConsultas[] = {
    {"select dbo.FBuscarEstoqueInicialNoLocal('1', 1, :D)", "10", "2026-05-11T18:00:00"},
    {"select dbo.FBuscarEstoqueInicialNaFilial('01', 1, :D, NULL, NULL, NULL)", "11", "2026-05-13T00:00:00"},
    {"select dbo.FBuscarEstoqueInicialNaFilial('01', 2, :D, NULL, NULL, NULL)", "0", "2026-05-13T00:00:00"},
    {"select dbo.FBuscarCustoMedioInicialNaFilial('01', 1, :D, NULL, NULL, NULL)", "6.090909", "2026-05-13T00:00:00"},
    // resale takes ICMS, PIS and COFINS as credits, industrialisation the IPI too
    {"select dbo.CalcularValorDoCustoMedio('R', '000', 10, 1.8, 1, 0.5, 0, 0, 0, 0.165, 0.76)", "8.775"},
    {"select dbo.CalcularValorDoCustoMedio('I', '000', 10, 1.8, 1, 0.5, 0, 0, 0, 0.165, 0.76)", "7.775"},
    {"select dbo.CalcularValorDoCustoMedio(NULL, '000', 10, 1.8, 1, 0.5, 0, 0, 0, 0.165, 0.76)", "11.5"},
    {"select dbo.CalcularValorDoCustoMedio('C', NULL, 10, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)", "10"},
    // one signed row per movement, the cancelled document and the item that moves nothing aside
    {"select IdDoc, TabItem, Local, Filial, Movimento, tipmov, Qtde, Valor, [Custo médio], Cadastro from MovEstoque "
     "where Produto = 1 order by Data, IdDoc",
     "103|P|9|01|Entrada|E|100|1|1|NULL;106|P|3|02|Entrada|E|2|1|1|NULL;101|P|1|01|Entrada|E|10|5|5|NULL;"
     "102|P|2|01|Entrada|E|4|8|8|NULL;201|R|1|01|Saída|S|-3|20|5|77"},
    {"select [Código], [Descrição], unidade, Documento, [Número] from MovEstoque where IdDoc = 101 and Produto = 1", "A1|Parafuso|UN|NF|11"},
    // the unit costs: at a date the last entry through the end of that day; net of the resale's
    // ICMS, gross of every tax; a product not yet bought costs 0
    // the last entry at or before the moment: the reports ask at the end of their day
    {"select dbo.CalcularCustoOriginal(1, :D), dbo.CalcularCustoLiquido(1, :D)", "5|5", "2026-05-10T23:59:59"},
    {"select dbo.CalcularCustoOriginal(1, :D), dbo.CalcularCustoLiquido(1, :D)", "8|8", "2026-05-11T00:00:00"},
    {"select dbo.CalcularCustoOriginal(1, :D), dbo.CalcularCustoLiquido(1, :D)", "0|0", "2026-04-30T23:00:00"},
    {"select dbo.CalcularCustoOriginal(4, :D), dbo.CalcularCustoLiquido(4, :D), dbo.CalcularCustoBruto(4, 101)", "10|9|10.5", "2026-05-31T00:00:00"},
    {"select dbo.CalcularCustoBruto(1, 102)", "8"},
    // the products a branch holds at the base day without an exit in the period (the last day
    // whole), with their last exit through the base day; no branch is every place
    {"select Produto, Estoque from dbo.ProdutoSemVenda(:D, '2026-05-11', '2026-05-31', '01') order by Produto", "1|11;3|13;4|2",
     "2026-05-01T00:00:00"},
    {"select Produto, Estoque, Movimento from dbo.ProdutoSemVenda(:D, '2026-05-12', '2026-05-31', '01') order by Produto", "4|2|NULL",
     "2026-05-01T00:00:00"},
    {"select Produto, Estoque from dbo.ProdutoSemVenda(:D, '2026-05-12', '2026-05-31', '') order by Produto", "4|2", "2026-05-01T00:00:00"},
    {"select Produto, Estoque from dbo.ProdutoSemVenda(:D, '2026-05-11', '2026-05-31', '') order by Produto", "1|113;3|14;4|2",
     "2026-05-01T00:00:00"},
    {"select Produto, Estoque, Movimento from dbo.ProdutoSemVenda(:D, '2026-05-01', '2026-05-11', '02') order by Produto", "1|2|NULL;3|1|NULL",
     "2026-05-01T00:00:00"},
    {"select [Identificação], Unidade from dbo.ProdutoSemVenda(:D, '2026-05-12', '2026-05-31', '01')", "Cola|UN", "2026-05-01T00:00:00"},
};

void conferir(db::Connection &c, const char *motor)
{
    for (const Chamada &k : kChamadas)
        EXPECT_EQ(chamar(c, k.procedimento, k.lugar, QDateTime::fromString(QString::fromLatin1(k.data), Qt::ISODate), k.produto, k.cor).toStdString(),
                  k.esperado)
            << motor << ": " << k.procedimento << " " << (k.lugar ? k.lugar : "") << " " << k.data << " " << (k.cor ? k.cor : "");
    for (const Consulta &k : kConsultas)
        EXPECT_EQ(linhas(c, QString::fromUtf8(k.tsql), k.data ? QDateTime::fromString(QString::fromLatin1(k.data), Qt::ISODate) : QDateTime())
                      .toStdString(),
                  k.esperado)
            << motor << ": " << k.tsql;
}

TEST(EstoqueNoSQLite, SaldosECustosAntesDoDia)
{
    database::RegistrarProcedimentos();
    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    preparar(sqlite.empresa());
    conferir(sqlite.empresa(), "SQLite");
}

class Estoque : public PgFixture {};

TEST_F(Estoque, SaldosECustosAntesDoDia)
{
    database::RegistrarProcedimentos();
    db::Connection &pg = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(pg, TipoBanco::Empresa);
    preparar(pg);
    conferir(pg, "PostgreSQL");
}

}
