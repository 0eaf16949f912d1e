// A document's situation change: the choices and movement types as tables, and the change on a
// real company with its instalments, links and accounting entries.
#include "Sf/gravacao/CopiaDoDocumentoCancelado.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/consultas/EdicaoSituacaoDocfin.h"
#include "Sf/consultas/SituacaoDoDocfin.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QRadioButton>

namespace situacao_docfin_teste {

// Each row is one call of SituacoesPermitidas, and the answer is compared as a string, so the
// order of the letters counts as well as the set: "PCR" and "CPR" would be different results. An
// unlisted situation such as 'Q' yields an empty string, meaning there is nothing to choose.
TEST(RegrasDaSituacao, EscolhasPorSituacaoTipoELado)
{
    struct Caso {
        char atual;
        const char *tipo;
        bool receber;
        const char *emissao;
        bool personalizacao17;
        const char *escolhas;
    };
    // Rows differing in one column show what that column decides. A pending "Comum" on the payable
    // side gets "CRD" with emission "P" but "RD" with emission "T". With emission "T" and the
    // option on, "Entrada" drops to "R" while "Comum" keeps "RD".
    const Caso casos[] = {
        {'C', "Ajuste", true, "P", false, "I"},
        {'C', "Saída", true, "P", false, "IRD"},
        {'C', "Comum", true, "P", false, "PRD"},
        {'D', "Comum", false, "", false, "PCR"},
        {'I', "Devolução", true, "P", false, "C"},
        {'I', "Bloco", true, "P", false, "CD"},
        {'I', "Comum", true, "P", false, "CPIRD"},
        // a supplier's document is never cancelled here, and with the option not returned either
        {'P', "Comum", false, "", false, "RD"},
        {'P', "Comum", false, "T", false, "RD"},
        {'P', "Entrada", false, "T", true, "R"},
        {'P', "Comum", false, "T", true, "RD"},
        {'P', "Comum", false, "P", false, "CRD"},
        {'P', "Comum", true, "", false, "CRD"},
        {'R', "Comum", false, "", false, "PD"},
        {'R', "Comum", true, "", false, "PCD"},
        {'Q', "Comum", true, "", false, ""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the streamed situation, type and side are
    // what identify the failing row. Types go through fromUtf8 because of their accents.
    for (const Caso &c : casos)
        EXPECT_EQ(sf::SituacoesPermitidas(QChar(c.atual), QString::fromUtf8(c.tipo), c.receber, QString::fromUtf8(c.emissao),
                                          c.personalizacao17),
                  QString::fromLatin1(c.escolhas))
            << c.atual << " " << c.tipo << " " << c.receber;
}

// The new situation is weighed before the type: a receivable "Venda" gives 'N' when cancelled or
// returned, although the same sale back to pending with a date gives 'S'.
TEST(RegrasDaSituacao, TipoDeMovimento)
{
    struct Caso {
        char nova;
        bool receber;
        const char *tipo;
        bool data;
        char tipmov;
    };
    // The date flag matters too: "Venda" to 'P' is 'N' without it and 'S' with it. The side also
    // changes the answer, since a payable "Venda" with the flag is 'N'. A type with no letter of
    // its own, such as "Comum", falls to 'N'.
    const Caso casos[] = {
        {'C', true, "Venda", true, 'N'},       {'D', true, "Venda", true, 'N'},         {'P', true, "Venda", false, 'N'},
        {'P', true, "Venda", true, 'S'},       {'I', true, "Transferência", true, 'T'}, {'I', true, "Ajuste", true, 'A'},
        {'R', true, "Devolução", true, 'D'},   {'P', true, "Retorno", true, 'R'},       {'P', true, "Comum", true, 'N'},
        {'P', false, "Entrada", true, 'E'},    {'R', false, "Simples remessa", true, 'E'}, {'P', false, "Venda", true, 'N'},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::TipoDeMovimento(QChar(c.nova), c.receber, QString::fromUtf8(c.tipo), c.data), QChar(c.tipmov))
            << c.nova << " " << c.tipo;
}

// VerificarSituacoes answers by throwing EErro and returns normally when the change may go on, so
// an empty expected text stands for acceptance.
TEST(RegrasDaSituacao, VerificacaoDaSituacao)
{
    struct Caso {
        QStringList situacoes;
        const char *esperada, *erro;
    };
    // The first entry of a list is the document's situation and the others are its instalments'.
    // Only the first has to match the expected one: {"C","D","I","P","R"} with "C" passes, while
    // {"C"} with "P" is refused. A blocking letter anywhere is enough, so {"P","Q"} is refused as
    // settled. A match doesn't help a blocked document either, as {"T"} with "T" shows. An empty
    // list means the document is gone.
    const Caso casos[] = {
        {{}, "P", "Documento não encontrado, deve ter sido excluído por outro usuário"},
        {{"C"}, "P", "Documento com situação diferente, deve ter sido alterada por outro usuário"},
        {{"P", "Q"}, "P", "Documento está quitado ou possui parcela quitada e portanto sua situação não pode ser alterada"},
        {{"T"}, "T", "Documento está transferido e portanto sua situação não pode ser alterada"},
        {{"R", "A"}, "R", "Documento está agrupado e portanto sua situação não pode ser alterada"},
        {{"S"}, "S", "Documento está descontado e portanto sua situação não pode ser alterada"},
        {{"X"}, "X", "Situação deste documento é inválida"},
        // null or blank is pending, in the document and in its instalments
        {{"", " "}, "P", ""},
        {{"P"}, " ", ""},
        {{"C", "D", "I", "P", "R"}, "C", ""},
    };
    for (const Caso &c : casos) {
        // Declared inside the loop so that a message caught for one row can't be compared against
        // the next.
        QString erro;
        try {
            sf::VerificarSituacoes(c.situacoes, QString::fromUtf8(c.esperada));
        } catch (const EErro &e) {
            // The whole message is compared, so rewording one in VerificarSituacoes needs the same
            // change in this table. An exception of another type isn't caught here and fails the
            // test.
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.situacoes.join(u',').toStdString();
    }
}

// Fixture for the tests that write to the company's database. Its helpers build a document, its
// instalment and its entries with direct SQL, so that the rows under test don't depend on the code
// being tested.
class SituacaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up has to come first because it provides ModuloDados; the accounts are
        // added only when it did.
        ModuloConectado::SetUp();
        // the provisions' accounts in the plan in force at their dates: the reversal is checked there
        if (ModuloDados)
            testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1"), QStringLiteral("2.1")});
    }
    // Reads the first column of the first row. With no row it returns an empty QVariant, which
    // toInt() turns into 0 and isNull() reports as null, so a missing row and a NULL column look
    // alike to the caller.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Inserts a document of 100 with one instalment of the same value and situation, and returns
    // its NUMINT. The instalment table's name is the document table's plus "VC", so tabela must be
    // one that has such a companion: DOCREC or DOCPAG.
    static int Documento(const char *tabela, const char *tipo, const char *sit, const char *emissao = "P")
    {
        Executar(QString::fromUtf8("insert into %1 (Tipo, SITPGTO, DATAEMI, NUMDOC, VALORLCTO, VALOR, \"EmissãoNotaFiscal\") "
                                   "values ('%2', '%3', '2025-01-10', 7, 100, 100, '%4')")
                     .arg(QString::fromLatin1(tabela), QString::fromUtf8(tipo), QString::fromLatin1(sit), QString::fromLatin1(emissao)));
        // The key is given by the database, so it is read back as the highest one. That holds
        // because the test is the only writer and the new row has the largest number.
        const int numint = Valor(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela))).toInt();
        Executar(QStringLiteral("insert into %1VC (NUMINT, SITPGTO, VALOR) values (%2, '%3', 100)")
                     .arg(QString::fromLatin1(tabela))
                     .arg(numint)
                     .arg(QString::fromLatin1(sit)));
        return numint;
    }
    // A provision of D 100 / C 100 on the document's key column.
    static int Provisao(bool receber, int numint, const char *tipo = "Provisão", const char *origem = nullptr)
    {
        // The side picks the column that ties the entry to its document. Without an origin the
        // literal NULL goes in unquoted, so that the entry has no origin rather than the text
        // 'NULL'. The first arg call fills %1 and %2, and each later one fills the lowest marker
        // left.
        Executar(QString::fromUtf8("insert into LCBA2Hdr (Data, Filial, Tipo, %1, Origem) values ('2025-01-10', '001', '%2', %3, %4)")
                     .arg(receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag"), QString::fromUtf8(tipo))
                     .arg(numint)
                     .arg(origem ? QStringLiteral("'%1'").arg(QString::fromLatin1(origem)) : QStringLiteral("NULL")));
        const int numlct = Valor(QStringLiteral("select max(NUMLCT) from LCBA2Hdr")).toInt();
        // Both lines carry the header's number in A02_NUMLCT, the only tie between LCBA2 and
        // LCBA2Hdr; the header must therefore be inserted and its number read first.
        Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR) values "
                                "(%1, '1.1', 'D', 100, 'Provisão'), (%1, '2.1', 'C', 100, 'Provisão')")
                     .arg(numlct));
        return numlct;
    }
    // Every row of the tables a change may touch, as text, to compare before and after.
    static QString Tabelas(const QStringList &tabelas)
    {
        QString r;
        for (const QString &t : tabelas) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("select * from %1").arg(t));
            d.open();
            // The table's name opens its block, so a row that moved from one table to another
            // would still change the text.
            r += t + u'\n';
            for (d.first(); !d.eof(); d.next()) {
                // Each value ends in a bar to keep neighbours apart: 1 and 23 give "1|23|", not
                // the same text as 12 and 3.
                for (int i = 0; i < d.fieldCount(); ++i)
                    r += d.field(i).asString() + u'|';
                r += u'\n';
            }
        }
        return r;
    }
};

TEST_F(SituacaoNoBanco, UmaDevolucaoAPagarMudaSoOSeuLado)
{
    // One document is created on each side so that both get the same NUMINT. A change that forgot
    // which side it was on would then hit the wrong row, and the ASSERT below stops the test if
    // the numbers ever differ.
    const int receber = Documento("DOCREC", "Devolução", "P");
    Executar(QStringLiteral("update DOCREC set DocEntradaEstornado = 5 where NUMINT = %1").arg(receber));
    const int pagar = Documento("DOCPAG", "Devolução", "P");
    Executar(QStringLiteral("update DOCPAG set DocEntradaEstornado = 9, DATENT = '2025-01-10' where NUMINT = %1").arg(pagar));
    // the receivable with the same number must not be touched by the payable's change
    ASSERT_EQ(receber, pagar);
    // Taken after both documents are complete, so the only thing that can alter it is the change
    // itself. It also covers the receivable's own DocEntradaEstornado, which must keep its 5.
    const QString lado = Tabelas({QStringLiteral("DOCREC"), QStringLiteral("DOCRECVC"), QStringLiteral("DOCRECIT")});
    const sf::TResultadoDaSituacao r = sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, pagar, false, QStringLiteral("P"), u'C');
    EXPECT_TRUE(r.Gravado);
    // A cancelled return isn't offered for copying, unlike the cancelled transfer in a later test.
    EXPECT_FALSE(r.OferecerCopia);
    EXPECT_EQ(Tabelas({QStringLiteral("DOCREC"), QStringLiteral("DOCRECVC"), QStringLiteral("DOCRECIT")}), lado);
    // Situation and movement type are read joined: 'C' followed by 'N', the type for a
    // cancellation.
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO + TIPMOV from DOCPAG where NUMINT = %1").arg(pagar)).toString(), QStringLiteral("CN"));
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAGVC where NUMINT = %1").arg(pagar)).toString(), QStringLiteral("C"));
    // Cancelling the return releases the document it had reversed, so the 9 set above must be
    // gone.
    EXPECT_TRUE(Valor(QStringLiteral("select DocEntradaEstornado from DOCPAG where NUMINT = %1").arg(pagar)).isNull());
}

TEST_F(SituacaoNoBanco, RenegociacaoEstornaAProvisaoEAReativacaoRemoveSoEsseEstorno)
{
    const int numint = Documento("DOCREC", "Comum", "P");
    // The provision the renegotiation has to reverse. The entry after it has the same type as the
    // reversal to come, so only Origem can tell the two apart.
    Provisao(true, numint);
    // an advance write-off's reversal of the same document, written by another operation
    const int baixa = Provisao(true, numint, "EstornoProvisão", "BaixaAdiantamento");
    ASSERT_TRUE(sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QStringLiteral("P"), u'R').Gravado);
    // Filtering on type alone could return the write-off's entry; the origin constant singles out
    // the one this change wrote.
    const int estorno = Valor(QStringLiteral("select NUMLCT from LCBA2Hdr where Tipo = 'EstornoProvisão' and Origem = '%1'")
                                  .arg(QString::fromLatin1(sf::kOrigemDaSituacao)))
                            .toInt();
    // An entry that wasn't found reads as 0, and the checks that follow would be made against
    // nothing, so the test stops here.
    ASSERT_GT(estorno, 0);
    EXPECT_EQ(Valor(QStringLiteral("select ChaveDocrec from LCBA2Hdr where NUMLCT = %1").arg(estorno)).toInt(), numint);
    EXPECT_EQ(Valor(QStringLiteral("select Filial from LCBA2Hdr where NUMLCT = %1").arg(estorno)).toString(), QStringLiteral("001"));
    // the sides swapped: 1.1 credited, 2.1 debited, the same values
    EXPECT_EQ(Valor(QStringLiteral("select min(A02_CODCTA + A02_D_C + convert(varchar(20), A02_VALOR)) from LCBA2 where A02_NUMLCT = %1")
                        .arg(estorno))
                  .toString()
                  .left(5),
              QStringLiteral("1.1C1"));
    // The check above keeps just five characters, "1.1C1", since the rest depends on how the
    // database prints the value. Here the other side is matched in full, with 100 compared as a
    // number.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1 and A02_CODCTA = '2.1' and A02_D_C = 'D' "
                                   "and A02_VALOR = 100")
                        .arg(estorno))
                  .toInt(),
              1);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(numint)).toString(), QStringLiteral("R"));
    // the plan of the provision's date on every line
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1 and NUMPLC = 1").arg(estorno)).toInt(), 2);

    // Going back to pending undoes the renegotiation: the reversal must disappear with its header
    // and both lines.
    ASSERT_TRUE(sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QStringLiteral("R"), u'P').Gravado);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT = %1").arg(estorno)).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1").arg(estorno)).toInt(), 0);
    // The write-off's entry survives complete, which shows that the removal goes by origin and not
    // just by document and type.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT = %1").arg(baixa)).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1").arg(baixa)).toInt(), 2);
    // The original provision is still there: renegotiating adds a reversal beside it and doesn't
    // replace it.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where Tipo = 'Provisão'")).toInt(), 1);

    // renegotiated, returned and renegotiated again: still one reversal of its own
    for (const auto &[de, para] : {std::pair{"P", u'R'}, std::pair{"R", u'D'}, std::pair{"D", u'R'}})
        ASSERT_TRUE(sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QString::fromLatin1(de), para).Gravado) << de;
    // Going P to R, R to D and D to R passes through two situations that could each write a
    // reversal, yet the provision must end up reversed exactly once.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where Tipo = 'EstornoProvisão' and Origem = '%1'")
                        .arg(QString::fromLatin1(sf::kOrigemDaSituacao)))
                  .toInt(),
              1);
    // Lines are counted through their headers: two means one debit and one credit, with no second
    // pair added to the same entry.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where h.Origem = '%1'")
                        .arg(QString::fromLatin1(sf::kOrigemDaSituacao)))
                  .toInt(),
              2);
}

// A provision dated on a day no plan covers is not reversed onto plan 0: the change is refused
// and the document and its entries stay as they were.
TEST_F(SituacaoNoBanco, EstornoSemPlanoNaDataDaProvisaoRecusado)
{
    const int numint = Documento("DOCREC", "Comum", "P");
    const int provisao = Provisao(true, numint);
    // Only the provision is moved to 1999; the document keeps its 2025 date. A refusal therefore
    // proves that the plan is looked up by the entry's date.
    Executar(QStringLiteral("update LCBA2Hdr set Data = '1999-01-10' where NUMLCT = %1").arg(provisao));
    const QString antes = Tabelas({QStringLiteral("DOCREC"), QStringLiteral("LCBA2Hdr"), QStringLiteral("LCBA2")});
    // If the call doesn't throw, this stays empty and the comparison with the message fails, so no
    // separate check for the exception is needed.
    QString erro;
    try {
        sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QStringLiteral("P"), u'R');
    } catch (const EErro &e) {
        erro = e.Mensagem();
    }
    EXPECT_EQ(erro, QStringLiteral("Não há plano de contas em vigor em 10/01/1999"));
    // Equal text for all three tables means that neither the situation nor part of a reversal was
    // left behind by the refused change.
    EXPECT_EQ(Tabelas({QStringLiteral("DOCREC"), QStringLiteral("LCBA2Hdr"), QStringLiteral("LCBA2")}), antes);
}

TEST_F(SituacaoNoBanco, ACancelamentoDesvinculaERemoveOsLancamentos)
{
    const int numint = Documento("DOCREC", "Transferência", "P");
    Executar(QStringLiteral("update DOCREC set CODFISTRF = '1152', DATSAI = '2025-01-10' where NUMINT = %1").arg(numint));
    // Two links on one item with different fates: IEVinculado must be cleared and PEDIDO must
    // stay.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, IEVinculado, PEDIDO) values (%1, 44, 3)").arg(numint));
    // The second row belongs to another document number, numint + 1000. Exactly one NULL
    // afterwards shows that the unlinking was limited to the cancelled document.
    Executar(QStringLiteral("insert into Romaneioit (Romaneio, NUMINT) values (1, %1), (1, %1 + 1000)").arg(numint));
    // Two expenses hang on the receivable through DespesaRec, one pending and one settled, to show
    // that the cancellation reaches the first and spares the second.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, SITPGTO, DespesaRec, VALOR) values ('Comum', 'P', %1, 5), ('Comum', 'Q', %1, 5)")
                 .arg(numint));
    Provisao(true, numint);
    // A settlement entry beside the provision: a cancellation removes the document's entries of
    // both types, where a renegotiation would keep the provision and reverse it.
    Provisao(true, numint, "Quitação");
    const sf::TResultadoDaSituacao r = sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QStringLiteral("P"), u'C');
    EXPECT_TRUE(r.OferecerCopia);
    // The whole table can be counted because these two entries are the only ones the test wrote.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where NUMINT is null")).toInt(), 1);
    EXPECT_TRUE(Valor(QStringLiteral("select IEVinculado from DOCRECIT where NUMINT = %1").arg(numint)).isNull());
    // a transfer is not among the kinds whose order links go
    EXPECT_EQ(Valor(QStringLiteral("select PEDIDO from DOCRECIT where NUMINT = %1").arg(numint)).toInt(), 3);
    EXPECT_TRUE(Valor(QStringLiteral("select CODFISTRF from DOCREC where NUMINT = %1").arg(numint)).isNull());
    // The lowest and highest situations joined tell the cases apart: "CQ" is right, "PQ" would
    // mean no expense was cancelled, and "CC" that the settled one was too.
    EXPECT_EQ(Valor(QStringLiteral("select min(SITPGTO) + max(SITPGTO) from DOCPAG where DespesaRec = %1").arg(numint)).toString(),
              QStringLiteral("CQ"));
}

TEST_F(SituacaoNoBanco, UmaFalhaNaUltimaDespesaNaoMudaNadaENaoDaOK)
{
    // The trigger below is written in SQLite's syntax and goes to the database through
    // executeNative, so the test can't run on PostgreSQL.
    if (NoPostgres())
        GTEST_SKIP() << "the refusing trigger is SQLite's";
    const int numint = Documento("DOCREC", "Comum", "P");
    Provisao(true, numint);
    // Both expenses are pending, so the change has to update both. Only the one with the highest
    // number will be refused, which lets other writes happen before the failure.
    Executar(QStringLiteral("insert into DOCPAG (Tipo, SITPGTO, DespesaRec, VALOR) values ('Comum', 'P', %1, 5), ('Comum', 'P', %1, 6)")
                 .arg(numint));
    const int ultima = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    ModuloDados->Empresa.executeNative(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON DOCPAG WHEN new.NUMINT = %1 "
                                                      "BEGIN SELECT RAISE(ABORT, 'falha na despesa'); END")
                                           .arg(ultima));
    const QStringList tabelas{QStringLiteral("DOCREC"), QStringLiteral("DOCRECVC"), QStringLiteral("DOCPAG"), QStringLiteral("LCBA2Hdr"),
                              QStringLiteral("LCBA2")};
    const QString antes = Tabelas(tabelas);
    // Both paths must be undone in full: cancelling removes the provision, while renegotiating
    // writes a reversal. The second turn also relies on the first rollback, because the window
    // opens only if the document is still at "P".
    for (QChar nova : {QChar(u'C'), QChar(u'R')}) {
        TEdicaoSituacaoDocfin janela(nullptr, QStringLiteral("P"), numint, true);
        (nova == u'C' ? janela.rbtCancelado : janela.rbtRenegociado)->setChecked(true);
        // The click handler is called directly, so the database error reaches the test instead of
        // an event loop.
        EXPECT_ANY_THROW(janela.btnOkClick());
        // A window closed as accepted would tell its caller that the change was written.
        EXPECT_NE(janela.result(), QDialog::Accepted);
        // A transaction left open would hide the problem, since this same connection would go on
        // seeing its own unfinished writes.
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        EXPECT_EQ(Tabelas(tabelas), antes) << nova.toLatin1();
    }
}

TEST_F(SituacaoNoBanco, AJanelaAbreComAsEscolhasDoDocumento)
{
    // The blank situation counts as pending, and a pending payable with emission "T" has the
    // choices "RD" in the first table. That is why the window below starts on renegotiated, the
    // first of them, with cancelled disabled and returned enabled.
    const int pagar = Documento("DOCPAG", "Comum", " ", "T");
    TEdicaoSituacaoDocfin janela(nullptr, QStringLiteral(" "), pagar, false);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Situação de documento: Edição"));
    EXPECT_TRUE(janela.rbtRenegociado->isChecked());
    EXPECT_FALSE(janela.rbtCancelado->isEnabled());
    EXPECT_TRUE(janela.rbtDevolvido->isEnabled());
    janela.rbtDevolvido->setChecked(true);
    // Accepting writes the change at once; the next check reads 'D' from the database, not from
    // the window.
    janela.btnOkClick();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(pagar)).toString(), QStringLiteral("D"));
    // another operator changed it meanwhile: no window
    EXPECT_THROW(TEdicaoSituacaoDocfin(nullptr, QStringLiteral("P"), pagar, false), EErro);
    // The document itself is still 'D', as the next call expects, so the refusal can come only
    // from its settled instalment.
    Executar(QStringLiteral("update DOCPAGVC set SITPGTO = 'Q' where NUMINT = %1").arg(pagar));
    EXPECT_THROW(TEdicaoSituacaoDocfin(nullptr, QStringLiteral("D"), pagar, false), EErro);
}

// A cancelled transfer or simple remittance, internal before, copied into a new document in
// the editor: its plain items without the component, and nothing of a settlement.
TEST_F(SituacaoNoBanco, ACopiaDeUmDocumentoCancelado)
{
    for (const char *tipo : {"Transferência", "Simples remessa"}) {
        const int numint = Documento("DOCREC", tipo, "I");
        // HISTORICO is there to be carried into the copy, and VALORPAGO and DATAPGTO to be left
        // out of it.
        Executar(QStringLiteral("update DOCREC set HISTORICO = 'Remessa à filial', VALORPAGO = 30, DATAPGTO = '2025-01-11', "
                                "DATAVENC = '2025-02-10' where NUMINT = %1")
                     .arg(numint));
        // One item for each value of COMPONENTE: 'N', 'S' and NULL. Only 'S' is skipped, so the
        // copy must hold products 1 and 3; a filter that compared with 'N' alone would lose the
        // third.
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPONENTE) values (%1, 1, 2, 10, 'N'), "
                                "(%1, 2, 1, 5, 'S'), (%1, 3, 4, 2, NULL)")
                     .arg(numint));
        Executar(QStringLiteral("update DOCRECVC set SITPGTO = 'I', DATAVENC = '2025-02-10' where NUMINT = %1").arg(numint));
        Provisao(true, numint);
        Provisao(true, numint, "Quitação");
        const sf::TResultadoDaSituacao r = sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QStringLiteral("I"), u'C');
        ASSERT_TRUE(r.OferecerCopia) << tipo;
        // Counted after the cancellation and before the copy, so that any document written by the
        // copy would show as a difference at the end of the turn.
        const int documentos = Valor(QStringLiteral("select count(*) from DOCREC")).toInt();
        // The situation passed is the one before the cancellation, "I", because the row in the
        // database already says 'C'. The caller owns the editor returned, and a null pointer means
        // that there is no copy.
        std::unique_ptr<TEdicaoDocFinanceiro> e =
            sf::CriarDocumentoDoCancelado(nullptr, numint, QString::fromUtf8(tipo), QStringLiteral("I"));
        // On failure, the texts held by the presenter are printed, which can show why no editor
        // came back.
        ASSERT_TRUE(e) << tipo << presenter.texts().join(u'\n').toStdString();
        db::Dataset &m = e->TabelaEdicao;
        EXPECT_EQ(m.fieldByName(QStringLiteral("HISTORICO")).asString(), QString::fromUtf8("Remessa à filial")) << tipo;
        EXPECT_TRUE(m.fieldByName(QStringLiteral("VALORPAGO")).isNull()) << tipo;
        EXPECT_TRUE(m.fieldByName(QStringLiteral("DATAPGTO")).isNull()) << tipo;
        db::Dataset *itens = e->ItensDoDocumento();
        ASSERT_NE(itens, nullptr);
        QStringList produtos;
        for (itens->first(); !itens->eof(); itens->next())
            produtos << itens->fieldByName(QStringLiteral("NUMREF")).asString();
        EXPECT_EQ(produtos, (QStringList{"1", "3"})) << tipo;
        // neither kind keeps instalments on a new company; where one does, they start pending
        if (db::Dataset *vc = e->Conjunto(QStringLiteral("qryDocrecvc")); vc && vc->isActive()) {
            // The document takes back its internal situation while the instalment starts at "P",
            // although the source instalment had been set to 'I'.
            EXPECT_EQ(m.fieldByName(QStringLiteral("SITPGTO")).asString(), QStringLiteral("I")) << tipo;
            ASSERT_EQ(vc->recordCount(), 1) << tipo;
            vc->first();
            EXPECT_EQ(vc->fieldByName(QStringLiteral("SITPGTO")).asString(), QStringLiteral("P")) << tipo;
        }
        // The source had both a provision and a settlement, so this would catch a settlement entry
        // copied along with the rest.
        if (db::Dataset *h = e->Conjunto(QStringLiteral("qryLcba2hdr")); h && h->isActive())
            for (h->first(); !h->eof(); h->next())
                EXPECT_NE(h->fieldByName(QStringLiteral("Tipo")).asString(), QString::fromUtf8("Quitação")) << tipo;
        // the cancelled one stays cancelled, the new one is not written until the operator saves it
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(numint)).toString(), QStringLiteral("C"));
        // The editor is destroyed without saving before the count, which shows that neither
        // opening nor discarding it leaves a document behind.
        e.reset();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")).toInt(), documentos) << tipo;
    }
    // A common document that was pending isn't among the cases that get a copy, so the result is
    // null.
    EXPECT_FALSE(sf::CriarDocumentoDoCancelado(nullptr, 1, QStringLiteral("Comum"), QStringLiteral("P")));
}

// An entry of the closed accounting period: the authoriser is asked before the transaction;
// without one nothing changes, and the removal with one is logged beside the change.
TEST_F(SituacaoNoBanco, LancamentosDoPeriodoFechadoPedemAutorizador)
{
    const int numint = Documento("DOCREC", "Comum", "P");
    Provisao(true, numint);
    // The provision is dated 2025-01-10 and the books are closed up to 2025-01-31, so removing it
    // falls in the closed period. The closing date lives in the EmpresaAdm connection, not in the
    // company's.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PARFN set DatFecContabil = '2025-01-31'"));
    // RegMov is compared as well, so a refused change must not leave a record there either.
    const QStringList tabelas{QStringLiteral("DOCREC"), QStringLiteral("LCBA2Hdr"), QStringLiteral("LCBA2"), QStringLiteral("RegMov")};
    const QString antes = Tabelas(tabelas);
    int pedidos = 0;
    {
        // Stands in for the operator while this block lasts: it counts each modal window and
        // answers Cancel. Its scope ends before the second part, which installs a runner of its
        // own.
        ui::ScopedModalRunner cancelar([&pedidos](QWidget *) {
            ++pedidos;
            return int(ui::ModalResult::Cancel);
        });
        // Giving up the authorisation comes out as EAbort, not as a false Gravado, so callers must
        // let it through or handle it.
        EXPECT_THROW(sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, numint, true, QStringLiteral("P"), u'C'), EAbort);
    }
    EXPECT_EQ(pedidos, 1);
    // The question comes before the transaction starts, so no lock is held while the operator
    // answers.
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(Tabelas(tabelas), antes);
    // a document without entries in that period asks nobody
    const int outro = Documento("DOCREC", "Comum", "P");
    {
        // This runner cancels as well, so an unexpected question would be noticed twice: by the
        // count and by the change being aborted. The second document is dated in the closed period
        // too; what spares it is having no entries.
        ui::ScopedModalRunner nenhum([&pedidos](QWidget *) {
            ++pedidos;
            return int(ui::ModalResult::Cancel);
        });
        EXPECT_TRUE(sf::AlterarSituacaoDoDocumento(ModuloDados->Empresa, outro, true, QStringLiteral("P"), u'R').Gravado);
    }
    EXPECT_EQ(pedidos, 1);
}

} // namespace situacao_docfin_teste
