// The removal of old entries on a company made by the program: a settled document due up to the
// date goes with all its details, one with a pending instalment stays under "Manter pendentes",
// a failure at a document's details leaves it whole, a closed bank period stays.
#include "dbtools/LimpezaDeLancamentos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

class LimpezaDeLancamentos : public ModuloConectado {
protected:
    static qint64 Contar(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        q.open();
        return q.field(0).value().toLongLong();
    }
    // A receivable with an item, a category, a cost centre and its instalments' situations.
    static void Documento(int numero, const char *vencimento, const char *situacao, const QStringList &parcelas)
    {
        db::Connection &c = ModuloDados->EmpresaAdm;
        c.execute(QStringLiteral("insert into DOCREC (NUMINT, DATAVENC, SITPGTO, VALOR) values (%1, '%2', '%3', 100)")
                      .arg(numero)
                      .arg(QLatin1String(vencimento), QLatin1String(situacao)));
        c.execute(QStringLiteral("insert into DOCRECIT (NUMINT, QTDE) values (%1, 1)").arg(numero));
        c.execute(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '1', 100)").arg(numero));
        c.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV) values (%1, '1', '1')").arg(numero));
        for (const QString &s : parcelas)
            c.execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '%2', 50, '%3')")
                          .arg(numero)
                          .arg(QLatin1String(vencimento), s));
    }
    static qint64 Linhas(int numero)
    {
        return Contar(QStringLiteral("select (select count(*) from DOCREC where NUMINT = %1) + (select count(*) from DOCRECIT where NUMINT = %1) "
                                     "+ (select count(*) from DOCRECEV where NUMDOC = %1) + (select count(*) from DOCRECCC where NUMDOC = %1) "
                                     "+ (select count(*) from DOCRECVC where NUMINT = %1)")
                          .arg(numero));
    }
};

TEST_F(LimpezaDeLancamentos, DocumentosInteirosEPendentesMantidos)
{
    ASSERT_TRUE(ModuloDados);
    Documento(9001, "2020-01-10", "Q", {QStringLiteral("Q"), QStringLiteral("Q")});
    Documento(9002, "2020-01-10", "Q", {QStringLiteral("Q"), QStringLiteral("A")}); // one instalment pending
    Documento(9003, "2020-03-01", "Q", {QStringLiteral("Q")});                       // due after the date
    Documento(9004, "2020-02-01", "Q", {});                                          // due on the date
    dbtools::TOpcoesDaLimpeza o;
    o.Data = QDate(2020, 2, 1);
    o.Receber = true;
    o.ManterPendentes = true;

    EXPECT_THROW(dbtools::LimparLancamentos(ModuloDados->EmpresaAdm, QStringLiteral("operador_sem_direito"), o), db::Error);
    EXPECT_EQ(Linhas(9001), 6) << "an operator removes nothing";

    auto r = dbtools::LimparLancamentos(ModuloDados->EmpresaAdm, UsuarioConexao, o);
    EXPECT_EQ(r.Documentos, 2);
    EXPECT_EQ(r.Removidos, (QStringList{QString::fromUtf8("Conta a receber número 9001"), QString::fromUtf8("Conta a receber número 9004")}));
    EXPECT_EQ(Linhas(9001), 0) << "every detail with it";
    EXPECT_EQ(Linhas(9004), 0);
    EXPECT_EQ(Linhas(9002), 6) << "a pending instalment keeps the document";
    EXPECT_EQ(Linhas(9003), 5);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from RegMov where Tipo = 'Limpeza' and Complemento like '%Documentos=2,%'")), 1)
        << "the run in the operations log";

    // without "Manter pendentes", a failure at the document's details keeps it whole
    o.ManterPendentes = false;
    EXPECT_THROW(dbtools::LimparLancamentos(ModuloDados->EmpresaAdm, UsuarioConexao, o,
                                            [](const QString &l) {
                                                if (l.endsWith(u"9002"))
                                                    throw db::Error(QStringLiteral("falha no teste"));
                                            }),
                 db::Error);
    EXPECT_EQ(Linhas(9002), 6);
    EXPECT_FALSE(ModuloDados->EmpresaAdm.inTransaction());
    r = dbtools::LimparLancamentos(ModuloDados->EmpresaAdm, UsuarioConexao, o);
    EXPECT_EQ(r.Documentos, 1);
    EXPECT_EQ(Linhas(9002), 0);
    EXPECT_EQ(Linhas(9003), 5);
}

TEST_F(LimpezaDeLancamentos, LancamentosBancariosForaDoPeriodoFechado)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    c.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')"));
    c.execute(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, D_C, VALOR) values (801, '2020-01-05', 1, 'E', 10)"));
    c.execute(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, D_C, VALOR) values (802, '2020-01-20', 1, 'E', 10)"));
    c.execute(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, D_C, VALOR) values (803, '2020-03-20', 1, 'E', 10)"));
    c.execute(QStringLiteral("update PEMPRESA set DataFechamentoBanco = '2020-01-10'"));
    dbtools::TOpcoesDaLimpeza o;
    o.Data = QDate(2020, 2, 1);
    o.Bancario = true;
    const auto r = dbtools::LimparLancamentos(c, UsuarioConexao, o);
    EXPECT_EQ(r.Documentos, 0);
    EXPECT_EQ(r.Removidos, QStringList{QString::fromUtf8("Lançamento bancário número 802")});
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DIARIO where NUMLAN in (801, 803)")), 2);
}


TEST_F(LimpezaDeLancamentos, CanceladaEntreDocumentos)
{
    ASSERT_TRUE(ModuloDados);
    Documento(9101, "2020-01-10", "Q", {});
    Documento(9102, "2020-01-10", "Q", {});
    dbtools::TOpcoesDaLimpeza o;
    o.Data = QDate(2020, 2, 1);
    o.Receber = true;
    o.Pagar = true;
    int perguntas = 0;
    // the cancel asked while the first document goes: it goes whole, the next stays whole
    const auto r = dbtools::LimparLancamentos(ModuloDados->EmpresaAdm, UsuarioConexao, o, {}, [&perguntas] { return ++perguntas > 1; });
    EXPECT_TRUE(r.Interrompida);
    EXPECT_EQ(r.Removidos, QStringList{QString::fromUtf8("Conta a receber número 9101")});
    EXPECT_EQ(Linhas(9101), 0);
    EXPECT_EQ(Linhas(9102), 4);
    EXPECT_EQ(perguntas, 2) << "nothing more is asked once cancelled";
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from RegMov where Tipo = 'Limpeza' and Complemento like '%Removidos=1, Interrompida'")), 1)
        << "an interrupted run is logged as such";
}

}
