// The former version's cash sales in one run: each sale a receivable "Venda" with its category
// and cost-centre lines, each item on its sale by the control number of this run only, while
// the receivables already stored keep theirs; an item without a sale, or a cancel, leaves
// nothing; the same files again are refused.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "dbtools/importacao/Importacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ArquivoDbf.h"
#include "support/ModuloConectado.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Arquivos writes the pair of DBF files, the test passes their folder to ImportarVendasCaixa and
// Linhas reads the tables back as text.
class VendasDoCaixa : public ModuloConectado {
protected:
    // Every value is followed by a bar and every row by a line break, so a row reads as
    // "Venda|S|20|20|". An empty value leaves two bars together, which keeps it visible in the
    // comparison. The query needs an order by whenever it can return more than one row.
    static QString Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QString r;
        for (; !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                r += d.field(i).asString() + u'|';
            r += u'\n';
        }
        return r;
    }
    // The sales are the same in each test and only the items change. Sale 7 has all its fields,
    // sale 8 has no cost centre and no type, and sale 9 is marked as deleted.
    void Arquivos(const QString &pasta, const std::vector<teste::RegistroDbf> &itens)
    {
        QDir().mkpath(pasta);
        teste::GravarDbf(QDir(pasta).filePath(QStringLiteral("DOCREC.DBF")),
                         {{"NUMCTRL", 'N', 9}, {"CLIENTE", 'N', 9}, {"VALOR", 'N', 12, 2}, {"CONTAEV", 'C', 20}, {"CONTACC", 'C', 20},
                          {"TIPO", 'C', 10}},
                         {{{7, 5, 150.25, QStringLiteral("1.01"), QStringLiteral("2.02"), QStringLiteral("Outro")}},
                          {{8, 5, 20.0, QStringLiteral("1.01"), QString(), QString()}},
                          {{9, 5, 99.0, QStringLiteral("1.01"), QString(), QString()}, true}});
        teste::GravarDbf(QDir(pasta).filePath(QStringLiteral("DOCRECIT.DBF")), {{"NUMCTRL", 'N', 9}, {"NUMREF", 'N', 9}, {"QTDE", 'N', 10, 3}},
                         itens);
    }
    dbtools::TAndamentoDaImportacao andamento;
    QStringList erros;
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Only the error callback is set here. The phase, progress and cancel callbacks stay unset
        // unless a test gives them, so the import must also run without them.
        andamento.Erro = [this](const dbtools::TErroDaImportacao &e) { erros << e.Descricao; };
    }
};

TEST_F(VendasDoCaixa, VendasComItensClassificacaoEUmaVezSo)
{
    // a receivable of before with a control number the files use too
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (Tipo, VALOR) values ('Comum', 1)"));
    // The result is a line such as "5|", so the part before the first bar is the key. Every
    // receivable of the run has a key above this one, which is how the queries below separate new
    // from old.
    const qint64 antiga = Linhas(QStringLiteral("select max(NUMINT) from DOCREC")).section(u'|', 0, 0).toLongLong();
    // Reference 31 exists with a tax code and a rate, while 32 is left out on purpose.
    ModuloDados->Empresa.execute(QStringLiteral("insert into REF (NUMREF, CODICMS, ICMS) values (31, '01', 18)"));
    const QString pasta = tmp.caminho(QStringLiteral("caixa"));
    // Sale 7 gets two items, of references 31 and 32, and sale 8 gets one.
    Arquivos(pasta, {{{7, 31, 2.0}}, {{8, 31, 1.0}}, {{7, 32, 1.0}}});
    const auto r = dbtools::ImportarVendasCaixa(ModuloDados->Empresa, pasta, QStringLiteral("tester"), andamento);
    EXPECT_EQ(r.Vendas, 2) << "the deleted record is not a sale";
    EXPECT_EQ(r.Itens, 3);
    EXPECT_EQ(erros, QStringList{});
    // Both sales are stored as "Venda", although the file says "Outro" for the first and nothing
    // for the second. VALOR and VALORLCTO both take the file's value.
    EXPECT_EQ(Linhas(QStringLiteral("select Tipo, TIPMOV, VALOR, VALORLCTO from DOCREC where NUMINT > %1 order by NUMINT").arg(antiga)),
              QStringLiteral("Venda|S|150,25|150,25|\nVenda|S|20|20|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select e.CONTAEV, e.VALOR, c.CONTACC, c.VALOR as VALORCC from DOCRECEV e join DOCRECCC c on c.NUMDOC = e.NUMDOC "
                                    "where e.NUMDOC > %1 order by e.NUMDOC")
                         .arg(antiga)),
              QStringLiteral("1.01|150,25|2.02|150,25|\n1.01|20|01001|20|\n"))
        << "a sale without a cost centre goes to 01001";
    // Subtracting the old key turns the new ones into 1 for sale 7 and 2 for sale 8, whatever
    // number the table had reached. Reference 31 brings its code and rate to the items; 32 is not
    // registered, so its item is kept with an empty code and rate 0.
    EXPECT_EQ(Linhas(QStringLiteral("select i.NUMINT - %1, i.NUMREF, i.CODICMS, i.ALIQICMS from DOCRECIT i order by i.NUMREF, i.NUMINT").arg(antiga)),
              QStringLiteral("1|31|01|18|\n2|31|01|18|\n1|32||0|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCRECIT where NUMINT = %1").arg(antiga)), QStringLiteral("0|\n"))
        << "the receivable of before gets no item";

    // the same pair again is refused and nothing doubles
    EXPECT_THROW(dbtools::ImportarVendasCaixa(ModuloDados->Empresa, pasta, QStringLiteral("tester"), andamento), EErro);
    // The list was empty after the first run, so this one error comes from the second. The refusal
    // is both reported through the callback and thrown.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QString::fromUtf8("já foram importadas"))) << erros[0].toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCREC where NUMINT > %1").arg(antiga)), QStringLiteral("2|\n"));
}

TEST_F(VendasDoCaixa, ItemSemVendaOuCancelamentoNaoDeixaNada)
{
    struct Caso {
        const char *descricao;
        std::vector<teste::RegistroDbf> itens;
        int cancelarNaChamada;   // 0: never
    };
    // In the first case control number 55 matches none of the sales in the file, and it comes
    // after a good item, so there is already work to undo. In the second the first three questions
    // are answered no and the fourth yes.
    const Caso casos[] = {
        {"an item of no sale of the run", {{{7, 31, 1.0}}, {{55, 31, 1.0}}}, 0},
        {"a cancel in the items", {{{7, 31, 1.0}}, {{8, 31, 1.0}}}, 4},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Each case has its own folder but shares the database, so anything left by the first
        // would also be counted in the second.
        const QString pasta = tmp.caminho(QStringLiteral("caixa%1").arg(++n));
        Arquivos(pasta, c.itens);
        int chamadas = 0;
        // With 0 the test stops at the first operand and the answer is always no. Otherwise the
        // answer stays yes from the chosen call on, however often the import asks again.
        andamento.Cancelado = [&] { return c.cancelarNaChamada && ++chamadas >= c.cancelarNaChamada; };
        // The list is a member filled in both rounds, so it has to be emptied for the count of one
        // to hold.
        erros.clear();
        EXPECT_ANY_THROW(dbtools::ImportarVendasCaixa(ModuloDados->Empresa, pasta, QStringLiteral("tester"), andamento));
        EXPECT_EQ(erros.size(), 1);
        EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("0|\n"));
        // The category lines are checked as well as the sales, since undoing only the receivables
        // would leave them without a document.
        EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCRECEV")), QStringLiteral("0|\n"));
        EXPECT_EQ(Linhas(QStringLiteral("select count(*) from ArquivosImportados")), QStringLiteral("0|\n")) << "the files may come again";
    }
}


// A database converted from the former version keeps NUMCTRL on its receivables: the run's sales
// bring theirs, the receivables of before keep theirs, even the number the files use, and the
// items still go to this run's sales. The progress shows each file's phase and the overall bar.
TEST_F(VendasDoCaixa, ReceberDeAntesGuardaSeuNumeroDeControle)
{
    // The column has to be added by hand because a new database is made without it.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("alter table DOCREC add NUMCTRL int"));
    // Number 7 is also a sale in the files, while 40 is not. An import that looked items up by
    // control number alone could give them to this older receivable.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (Tipo, VALOR, NUMCTRL) values ('Comum', 1, 7)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (Tipo, VALOR, NUMCTRL) values ('Comum', 2, 40)"));
    // This is the key of the second old receivable, so both are at or below it and the item count
    // further down uses <=.
    const qint64 antiga = Linhas(QStringLiteral("select max(NUMINT) from DOCREC")).section(u'|', 0, 0).toLongLong();
    const QString pasta = tmp.caminho(QStringLiteral("caixa"));
    Arquivos(pasta, {{{7, 31, 2.0}}, {{8, 31, 1.0}}});
    QStringList fases;
    int maximo = 0, avancos = 0;
    andamento.Fase = [&](const QString &f) { fases << f; };
    andamento.MaximoGeral = [&](int n) { maximo = n; };
    andamento.AvancarGeral = [&] { ++avancos; };
    const auto r = dbtools::ImportarVendasCaixa(ModuloDados->Empresa, pasta, QStringLiteral("tester"), andamento);
    EXPECT_EQ(erros, QStringList{});
    EXPECT_EQ(r.Itens, 2);
    // The first two rows show that the old numbers were neither cleared nor changed, and the two
    // sales bring 7 and 8 from the file.
    EXPECT_EQ(Linhas(QStringLiteral("select Tipo, NUMCTRL from DOCREC order by NUMINT")),
              QStringLiteral("Comum|7|\nComum|40|\nVenda|7|\nVenda|8|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCRECIT where NUMINT <= %1").arg(antiga)), QStringLiteral("0|\n"));
    // The second phase takes its description from the dictionary, so the expected text is built
    // from there too.
    EXPECT_EQ(fases, (QStringList{QString::fromUtf8("Importando tabela \"DOCREC\" - Documentos a receber..."),
                                  QStringLiteral("Importando tabela \"DOCRECIT\" - %1...").arg(ObterInfoTabela(QStringLiteral("DOCRECIT"))->Descricao)}));
    // The overall bar moves by file and not by record: two files give a maximum of 2 and two
    // steps.
    EXPECT_EQ(maximo, 2);
    EXPECT_EQ(avancos, 2);
}
}
