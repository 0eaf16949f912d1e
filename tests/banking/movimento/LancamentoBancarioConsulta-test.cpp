// The bank-entry browser on a company made by the program: the transfer text and the
// reconciled mark of the current entry, the group page's empty text, the discounted receivable
// apart from the settled documents, and the settled documents' page only where settlements post
// to the bank.
#include "banking/movimento/LancamentoBancarioConsulta.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Each test writes rows straight into the tables, builds the window afterwards and moves its main
// dataset, then reads the labels and the pages' datasets with no refresh call in between, so the
// window has to follow the current row by itself. Accounts 3 and 4 are added here because the
// transfer texts quote their names.
class ConsultaDeLancamentos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Três'), (4, 'Banco Quatro')"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // The highest NUMLAN is the row just inserted only while numbers grow and no other insert
    // comes between, so Lancamento asks for it directly after writing.
    static int Ultimo() { return Inteiro(QStringLiteral("select max(NUMLAN) from DIARIO")); }
    static int Inteiro(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // A transfer's destination holds its source's number in origem, and entries sharing a non-zero
    // numchq form a group. The texts go between quotes in the SQL, so they must hold no
    // apostrophe.
    static int Lancamento(int conta, const char *ticado, int numchq = 0, int origem = 0, const char *transf = "N")
    {
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO, NUMCHQ, NUMLANORI, TRANSF) "
                           "values ('2026-03-05', %1, 'DEP', 'E', 10, 'Movimento', '%2', %3, %4, '%5')")
                .arg(conta)
                .arg(QString::fromLatin1(ticado))
                .arg(numchq)
                .arg(origem)
                .arg(QString::fromLatin1(transf)));
        return Ultimo();
    }
    // Stands the list on the entry.
    static void IrPara(TLancamentoBancarioConsulta &j, int numlan)
    {
        // Walking the window's own dataset leaves its cursor on the entry, which is what makes the
        // labels and the open page change. An entry that is not found is recorded as a failure
        // without stopping the test.
        db::Dataset &q = j.qryDiario;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("NUMLAN")).asInteger() == numlan)
                return;
        ADD_FAILURE() << "entry " << numlan << " not listed";
    }
    // Leaves the dataset at its end. Callers read a field afterwards without going back to the
    // first row, so they rely on the last row still being current there.
    static int Linhas(db::Dataset &d)
    {
        int n = 0;
        for (d.first(); !d.eof(); d.next())
            ++n;
        return n;
    }
};

TEST_F(ConsultaDeLancamentos, TransferenciaEMarcaDoLancamentoAtual)
{
    // Only the destination points to the other entry, yet the window has to name the opposite side
    // from both ends: "da conta" seen from destino, "para conta" seen from origem.
    const int origem = Lancamento(3, "P", 0, 0, "S");
    const int destino = Lancamento(4, "T", 0, origem);
    struct Caso {
        const char *ticado;
        const char *marca;
    };
    std::vector<int> marcas;
    // S and V are shown as V, P and N as nothing; T is covered by destino. The order must match
    // esperadas, which is read by the same index.
    for (const Caso &c : {Caso{"P", ""}, Caso{"S", "V"}, Caso{"V", "V"}, Caso{"N", ""}})
        marcas.push_back(Lancamento(3, c.ticado));
    TLancamentoBancarioConsulta janela;
    IrPara(janela, destino);
    EXPECT_EQ(janela.lblTransferencia->text(), QString::fromUtf8("Transferência da conta 3, Banco Três, lançamento %1").arg(origem));
    EXPECT_EQ(janela.lblTicado->text(), QStringLiteral("V"));
    IrPara(janela, origem);
    EXPECT_EQ(janela.lblTransferencia->text(), QString::fromUtf8("Transferência para conta 4, Banco Quatro, lançamento %1").arg(destino));
    EXPECT_EQ(janela.lblTicado->text(), QString());
    const char *esperadas[] = {"", "V", "V", ""};
    for (size_t i = 0; i < marcas.size(); ++i) {
        IrPara(janela, marcas[i]);
        EXPECT_EQ(janela.lblTicado->text(), QString::fromLatin1(esperadas[i])) << i;
        EXPECT_TRUE(janela.lblTransferencia->text().isEmpty());
    }
}

TEST_F(ConsultaDeLancamentos, SoADaPaginaVistaAbreEVaziaMostraOTexto)
{
    const int so = Lancamento(3, "N");
    const int a = Lancamento(3, "N", 6), b = Lancamento(3, "N", 6);
    // Both documents point to the same entry, so each page's count of 1 would become 2 if the
    // discounted receivable and the received sale were not kept apart.
    Sql(QStringLiteral("insert into DOCREC (Tipo, DATAEMI, VALOR, SITPGTO, NUMLANBCO, HISTORICO) values "
                       "('Desconto', '2026-03-01', 50, 'S', %1, 'Descontada'), ('Venda', '2026-03-01', 20, 'Q', %1, 'Recebida')")
            .arg(so));
    // Set before the window is built, because the presence of the settled documents' page is
    // checked straight after construction.
    Sql(QStringLiteral("update PEMPRESA set LANCARBCO = 'S'"));
    TLancamentoBancarioConsulta janela;
    ASSERT_NE(janela.pgcPaginas->indexOf(janela.tbsQuitadas), -1);
    IrPara(janela, so);
    janela.pgcPaginas->setCurrentWidget(janela.tbsAgrupamento);
    EXPECT_TRUE(janela.qryAgrupamento.isActive());
    EXPECT_FALSE(janela.qryDocs.isActive());
    // The entry has NUMCHQ 0, which forms no group: the dataset is open but without rows, and the
    // label has to take its place.
    EXPECT_TRUE(janela.qryAgrupamento.isEmpty());
    auto *vazio = janela.tbsAgrupamento->findChild<QLabel *>(QStringLiteral("grdAgrupamentoVazio"));
    ASSERT_NE(vazio, nullptr);
    EXPECT_EQ(vazio->text(), QString::fromUtf8("Este lançamento bancário não foi agrupado"));
    // The test never shows the window, and Qt reports the children of an unshown window as not
    // visible, so the label's own hidden flag is read instead.
    EXPECT_FALSE(vazio->isHidden());
    // the other entries of the group, the entry itself left out
    IrPara(janela, a);
    ASSERT_EQ(Linhas(janela.qryAgrupamento), 1);
    EXPECT_EQ(janela.qryAgrupamento.fieldByName(QStringLiteral("NUMLAN")).asInteger(), b);

    IrPara(janela, so);
    janela.pgcPaginas->setCurrentWidget(janela.tbsQuitadas);
    EXPECT_FALSE(janela.qryAgrupamento.isActive());
    ASSERT_EQ(Linhas(janela.qryDocs), 1);
    EXPECT_EQ(janela.qryDocs.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed(), QStringLiteral("Recebida"));
    janela.pgcPaginas->setCurrentWidget(janela.tbsDescontadas);
    ASSERT_EQ(Linhas(janela.qryDescontos), 1);
    EXPECT_EQ(janela.qryDescontos.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed(), QStringLiteral("Descontada"));
}

TEST_F(ConsultaDeLancamentos, SemLancamentoAutomaticoNaoHaContasQuitadas)
{
    Sql(QStringLiteral("update PEMPRESA set LANCARBCO = 'N'"));
    TLancamentoBancarioConsulta janela;
    EXPECT_EQ(janela.pgcPaginas->indexOf(janela.tbsQuitadas), -1);
    EXPECT_NE(janela.pgcPaginas->indexOf(janela.tbsDescontadas), -1);
}

} // namespace
