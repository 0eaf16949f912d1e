// The desk's list on a real company: a generated CT-e listed with its status's text and mark, a
// document of another model left out; the order only by the list's own columns. Both engines.
#include "CTE/balcao/GeracaoDoCTe.h"
#include "CTE/balcao/ListaDoCTe.h"
#include "CTE/xml/TransportadoraNoBanco.h"
#include "Repositorio/core/Excecoes.h"

#include <QDateTime>
#include <QDir>

namespace {

// Adds nothing to the base fixture; the name of its own keeps these database cases apart from the
// clause cases, which need no database.
class ListaDoCTe : public testcte::TransportadoraNoBanco {};

TEST(OrdemDaListaCTe, SoPelasColunasDaLista)
{
    // An empty order and "numint" in lower case both give NUMINT once. Another column is put in
    // brackets and followed by NUMINT, so rows with equal values keep a fixed order.
    EXPECT_EQ(cte::ClausulaDeOrdemCTe(QString()), QStringLiteral("ORDER BY NUMINT"));
    EXPECT_EQ(cte::ClausulaDeOrdemCTe(QStringLiteral("numint")), QStringLiteral("ORDER BY NUMINT"));
    EXPECT_EQ(cte::ClausulaDeOrdemCTe(QStringLiteral("NOMECAD")), QStringLiteral("ORDER BY [NOMECAD], NUMINT "));
    EXPECT_EQ(cte::ClausulaDeOrdemCTe(QStringLiteral("Situação")), QStringLiteral("ORDER BY [Situação], NUMINT "));
    // A name goes into the SQL text, where a "]" would end the bracketed name, so it must match a
    // column of the list whole. A position such as "1" or an added "desc" is refused too.
    for (const char *hostil : {"NOMECAD]; delete from DOCREC; --", "Nome", "1", "NUMINT desc"})
        EXPECT_THROW(cte::ClausulaDeOrdemCTe(QString::fromUtf8(hostil)), EErro) << hostil;
    // A column with an empty title belongs to the list without being counted as shown.
    int mostradas = 0;
    for (const auto &c : cte::ColunasDaListaCTe())
        mostradas += *c.Titulo ? 1 : 0;
    EXPECT_EQ(mostradas, 17);
}

TEST_F(ListaDoCTe, DocumentoGeradoListadoComSuaSituacao)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CTE', 'CT-e', '57'), ('NFE', 'NF-e', '55')"),
                                         false, &ModuloDados->Geral));
    // Dated inside the period asked for below, so its type's model 55 is what has to keep it out.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS) values "
                                                "(78, 'Venda', 10, '001', '2024-01-15 00:00:00', 'NFE', '1', '5353')"));
    const QString pasta = tmp.caminho(QStringLiteral("cte"));
    QDir().mkpath(pasta);
    cte::PedidoDeGeracaoCTe g;
    g.Filial = QStringLiteral("01");
    g.Numint = 77;
    g.PastaDaGeracao = pasta;
    cte::GerarCTe(ModuloDados->Empresa, g);
    db::Dataset d(QStringLiteral("qryPesquisa"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // Ordering by the accented, computed text makes the engine itself accept the bracketed clause,
    // not just the string comparison above.
    d.setSql(cte::SqlComFiltroEOrdemCTe(QString(), cte::ClausulaDeOrdemCTe(QStringLiteral("Situação"))));
    d.paramByName(QStringLiteral("Dataini")).setValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    d.paramByName(QStringLiteral("Datafim")).setValue(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    d.paramByName(QStringLiteral("FILIAL")).setValue(QStringLiteral("01"));
    d.open();
    ASSERT_FALSE(d.eof());
    EXPECT_EQ(d.fieldByName(QStringLiteral("NUMINT")).value().toInt(), 77);
    EXPECT_EQ(d.fieldByName(QString::fromUtf8("Situação")).value().toString(), QStringLiteral("Gerado"));
    EXPECT_EQ(d.fieldByName(QString::fromUtf8("Contigência")).value().toString(), QStringLiteral("N"));
    EXPECT_EQ(d.fieldByName(QStringLiteral("SERDOC")).value().toString(), QStringLiteral("1"));
    // The end right after the first row proves that document 78 is absent.
    d.next();
    EXPECT_TRUE(d.eof());
}

} // namespace
