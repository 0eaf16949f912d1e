// The tank truck's typing file and its import into internal lubrication notes, on a real company
// database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/combustivel/DigitacaoComboio.h"
#include "fleet/combustivel/ImportacaoComboio.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"
#include "support/ValoresGravados.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds one typed row for the tests. A null QVariant stands for a cell left empty, which is a
// different case from a typed zero. The defaults give mode R, 5 March 2024 and place 01, so a test
// spells out only what it varies.
TLinhaDigitada Linha(const char *prefixo, const char *comp, int produto, QVariant marcacao, QVariant reposicao, const char *modo = "R",
                     QDate data = QDate(2024, 3, 5), const char *local = "01")
{
    // The braces fill the row by position, in its own field order: the place and the day come
    // before the reading, and the compartment, product and quantity after it. The helper's
    // parameters follow another order, so a change to the row's fields must be matched here.
    return {QString::fromUtf8(prefixo), QString::fromUtf8(local), data, marcacao, QString::fromUtf8(comp), produto, reposicao,
            QString::fromUtf8(modo)};
}

// The file byte for byte: the comma text of the eight items (a decimal comma quotes its item),
// Windows ANSI code page (a € and curly quotes as their own bytes), CRLF, its name from the place and the day; only rows with a quantity are written.
TEST(DigitacaoComboio, ArquivoDaDigitacaoByteAByte)
{
    QTemporaryDir pasta;
    const QString arquivo = ObterArquivoRascunho(pasta.path(), QStringLiteral("01"), QDate(2024, 3, 5));
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/_AbComb_01_20240305.lst"))) << arquivo.toStdString();
    // Four rows go in and three lines come out, because the HID row has a reading but no quantity.
    // The remaining rows cover a decimal reading, a quote inside the prefix, an empty mode and
    // characters outside plain ASCII.
    const QStringList linhas = MontarLinhas({Linha("CR 02", "MOT", 8, 1234.5, 12.25, "T"), Linha("CR 02", "HID", 9, 1234.5, QVariant()),
                                             Linha("PA\"3", "MOT", 8, QVariant(), 3.0, ""),
                                             Linha("E€“1”", "MOT", 8, QVariant(), 1.0, "R")});
    ASSERT_EQ(linhas.size(), 3);
    SalvarRascunho(arquivo, linhas);
    QFile f(arquivo);
    // Opened without the Text flag, so the CRLF pairs arrive as they lie on disk and the
    // comparison below really sees them.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A space quotes an item as a comma does: CR 02 is quoted for its space, 1234,5 and 12,25 for
    // their comma. The quote in PA"3 is doubled, a null reading leaves nothing after its equals
    // sign, and 3.0 is written as 3. The last literal is split before the 1 because a hex escape
    // takes every hex digit after it, so \x93 and the 1 would be read as one number.
    const QByteArray esperado = "\"Equipamento=CR 02\",Local=01,Data=05/03/2024,\"Marca\xe7\xe3o=1234,5\",Compartimento=MOT,"
                                "Produto=8,\"Reposi\xe7\xe3o=12,25\",ModoDeLubrifica\xe7\xe3o=T\r\n"
                                "\"Equipamento=PA\"\"3\",Local=01,Data=05/03/2024,Marca\xe7\xe3o=,Compartimento=MOT,Produto=8,"
                                "Reposi\xe7\xe3o=3,ModoDeLubrifica\xe7\xe3o=\r\n"
                                "Equipamento=E\x80\x93" "1\x94,Local=01,Data=05/03/2024,Marca\xe7\xe3o=,Compartimento=MOT,Produto=8,"
                                "Reposi\xe7\xe3o=1,ModoDeLubrifica\xe7\xe3o=R\r\n";
    EXPECT_EQ(f.readAll(), esperado);
    f.close();

    // read back, the values reach their rows by prefix, place, day, compartment and product
    const QStringList lidas = CarregarRascunho(arquivo);
    EXPECT_EQ(lidas, linhas);
    EXPECT_EQ(ObterValor(lidas[1], QStringLiteral("Equipamento")), QStringLiteral("PA\"3"));
    // The reading is looked up without a compartment or product, since it belongs to the equipment
    // at a place on a day. The quantity below needs both as well.
    EXPECT_DOUBLE_EQ(ObterMarcacaoDigitada(lidas, QStringLiteral("CR 02"), QStringLiteral("01"), QDate(2024, 3, 5)), 1234.5);
    EXPECT_DOUBLE_EQ(ObterReposicaoDigitada(lidas, QStringLiteral("CR 02"), QStringLiteral("01"), QDate(2024, 3, 5), QStringLiteral("MOT"), 8),
                     12.25);
    // One day later no line matches and the result is 0, not an error.
    EXPECT_DOUBLE_EQ(ObterReposicaoDigitada(lidas, QStringLiteral("CR 02"), QStringLiteral("01"), QDate(2024, 3, 6), QStringLiteral("MOT"), 8), 0);
    // This line exists but its reading is empty, and it too gives 0. A caller therefore can't tell
    // an empty reading from a line that isn't there by the number alone.
    EXPECT_DOUBLE_EQ(ObterMarcacaoDigitada(lidas, QStringLiteral("PA\"3"), QStringLiteral("01"), QDate(2024, 3, 5)), 0);
    // A file that doesn't exist loads as an empty list and raises nothing, so a day with no typing
    // yet needs no check beforehand.
    EXPECT_TRUE(CarregarRascunho(pasta.filePath(QStringLiteral("nada.lst"))).isEmpty());
}

// The place names the file, so only a place code does.
TEST(DigitacaoComboio, LocalDoArquivoEhUmCodigo)
{
    // Each value breaks the code in its own way: empty, a step up the folders, a separator, four
    // characters, a space, a drive's colon. The code becomes part of a file name, so one that got
    // through could point outside the folder. Three letters and digits in mixed case, as in A1b,
    // are accepted.
    for (const char *local : {"", "../x", "..", "a/b", "1234", "0 1", "C:"})
        EXPECT_THROW(ObterArquivoRascunho(QStringLiteral("/tmp"), QString::fromUtf8(local), QDate(2024, 1, 1)), EErro) << local;
    EXPECT_NO_THROW(ObterArquivoRascunho(QStringLiteral("/tmp"), QStringLiteral("A1b"), QDate(2024, 1, 1)));
}

// The grid's cells as the sheet is typed: the equipment's cell by its reading, the others by
// the row's quantity; a selected cell keeps the selection's colour.
TEST(DigitacaoComboio, CoresDaGradePorRegra)
{
    // An invalid QColor in the table means that the rule gives no colour of its own; this blue is
    // the only colour it returns here.
    const QColor azul = QColor::fromRgb(kCorDigitado);
    struct Caso {
        bool equipamento, marcacao, reposicao, selecionada;
        QColor cor;
    } casos[] = {
        {true, false, false, false, QColor()}, {true, true, false, false, azul},  {true, false, true, false, QColor()},
        {false, true, false, false, QColor()}, {false, false, true, false, azul}, {false, true, true, false, azul},
        {true, true, true, true, QColor()},    {false, true, true, true, QColor()},
    };
    // The two inputs don't stand in for each other: an equipment cell with a quantity but no
    // reading stays plain, and so does another cell with a reading but no quantity. In the last
    // two cases the selection wins over values that would otherwise give blue.
    for (const Caso &c : casos)
        EXPECT_EQ(CorDaCelulaDaDigitacao(c.equipamento, c.marcacao, c.reposicao, c.selecionada), c.cor)
            << c.equipamento << c.marcacao << c.reposicao << c.selecionada;
}

// The unit's letter picks the word after the reading: K gives km, H gives h and D gives dias. The
// reading is written with a decimal comma, and a null one shows as <?>.
TEST(DigitacaoComboio, TextoDoEquipamentoESuaUnidade)
{
    struct Caso {
        const char *unidade, *texto;
        QVariant marcacao;
        const char *titulo;
    } casos[] = {
        {"K", "E1 - Trator - 1520,5 km", 1520.5, "Marcação em km de E1"},
        {"H", "E1 - Trator - <?> h", QVariant(), "Marcação em h de E1"},
        {"D", "E1 - Trator - 12 dias", 12, "Marcação em dias de E1"},
        {"X", "E1 - Trator - 3 ", 3, "Marcação em  de E1"},
    };
    for (const Caso &c : casos) {
        // The prefix goes in with a trailing space and must come out trimmed, as E1. An unknown
        // unit such as X is no error: its word is empty, which leaves the space at the end of the
        // text and two spaces in the title.
        EXPECT_EQ(TextoDoEquipamento(QStringLiteral("E1 "), QStringLiteral("Trator"), c.marcacao, QString::fromLatin1(c.unidade)),
                  QString::fromUtf8(c.texto));
        EXPECT_EQ(TituloDaMarcacao(QString::fromLatin1(c.unidade), QStringLiteral("E1")), QString::fromUtf8(c.titulo));
    }
}

// The key decides which typed lines share a note. These two differ in compartment and product as
// well as in mode, and still give one key.
TEST(ImportacaoComboio, ChaveDoGrupoSemOModo)
{
    const QString t = MontarLinhaDigitada(Linha("CR-02", "MOT", 8, 150.0, 2.0, "T"));
    const QString r = MontarLinhaDigitada(Linha("CR-02", "HID", 9, 150.0, 2.0, "R"));
    EXPECT_EQ(ChaveDoGrupo(t), ChaveDoGrupo(r));
    // The key holds the prefix, the day as year, month and day, the place and the reading. The
    // reading is padded to 12 characters with two decimals, so 150 becomes six spaces and 150.00,
    // and those spaces are why it is quoted.
    EXPECT_EQ(ChaveDoGrupo(t), QStringLiteral("CR-02,20240305,01,\"      150.00\""));
    // Rounds to two decimals and pads on the left: 1234.57 has 7 characters, so 5 spaces bring it
    // to 12. The separator is a point here, while the typed lines use a comma.
    EXPECT_EQ(FormatarDecimalFixo(1234.567, 12, 2), QStringLiteral("     1234.57"));
}

// Gives each test below a company database with a small fleet already in it. The tests set the
// company's parameters and the product prices themselves, since the outcome of an import depends
// on them.
class ImportacaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base must run first, because the module is tested right after it. When there is no
        // module the skip leaves SetUp before any insert would use the null pointer, and gtest
        // then doesn't run the test's body.
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Five pieces of equipment share model M1, which takes product 8 in MOT, capacity 20, and
        // product 9 in HID, capacity 60. Only vehicle 1 has an asset, number 77. The rows that
        // others refer to go in first, and the capacities pick up the compartment keys by a
        // select, because the database hands those keys out.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Obra 1', '001')",
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local) values (1, 'Trator', 'H', 'M1', '01'), "
                 "(2, 'Pá', 'H', 'M1', '01'), (3, 'Rolo', 'H', 'M1', '01'), (4, 'Grade', 'H', 'M1', '01'), (5, 'Motoniveladora', 'H', 'M1', '01')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'E1'), (2, 'E2'), (3, 'E3'), (4, 'E4'), (5, 'E5')",
                 "insert into BENS (NUMBEM, Veiculo) values (77, 1)",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('M1', 'MOT'), ('M1', 'HID')",
                 "insert into REF (Numref, Ident) values (8, 'Óleo 15W40'), (9, 'Óleo hidráulico')",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 8, 20 from COMPARTMOD where Compartimento = 'MOT'",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 9, 60 from COMPARTMOD where Compartimento = 'HID'"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Returns the first field of the first row, so the query must give one, as a count(*) does
    // even over an empty table. A new dataset is opened on each call, so the count reflects what
    // is stored at that moment.
    int Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // The fixed moment handed to every import, the morning after the default day of the typed
    // rows.
    const QDateTime agora{QDate(2024, 3, 6), QTime(9, 30)};
};

// Lines of one equipment, day, place and reading make one note whatever their modes; each line
// is issued once.
TEST_F(ImportacaoNoBanco, UmaNotaPorEquipamentoDiaLocalELeitura)
{
    // Without the stock integration no purchase price is needed: the items are stored with the
    // value 1, which the last check of this test counts.
    ModuloDados->Empresa.execute(QString::fromUtf8("update PEMPRESA set ManutençãoIntegrada = 'N'"));
    // Three groups come out of four lines: E1 at 150 with two items, E1 at 160 and E2 at 80. The
    // same vehicle and day with another reading is another note.
    QStringList linhas = MontarLinhas({Linha("E1", "MOT", 8, 150.0, 2.0, "T"), Linha("E1", "HID", 9, 150.0, 3.5, "R"),
                                       Linha("E1", "MOT", 8, 160.0, 1.0, ""), Linha("E2", "MOT", 8, 80.0, 4.0)});
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    EXPECT_EQ(r.Fase, QStringLiteral("Foram geradas 3 notas de abastecimento"));
    // The import works on the caller's own list and empties it once the notes are stored, so the
    // same typing can't be posted twice.
    EXPECT_TRUE(linhas.isEmpty());
    ASSERT_EQ(r.Notas.size(), 3);
    for (const TLinhaDaImportacao &n : r.Notas)
        EXPECT_TRUE(n.Erro.startsWith(QString::fromUtf8("Gerada lubrificação interna nº "))) << n.Erro.toStdString();
    EXPECT_EQ(r.Notas[0].Equipamento, QStringLiteral("E1"));
    // The result carries the reading as the padded text of the group's key, not as a number.
    EXPECT_EQ(r.Notas[0].Marcacao, QStringLiteral("      150.00"));
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCREC where Tipo = 'Lubrificação interna' and SITPGTO = 'I' and FILIAL = '001'")), 3);
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT")), 4);
    // Both items of the note at 150 must carry asset 77, found through the vehicle. The note at
    // 160 is kept out by its reading.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT "
                                       "where d.Veículo = 1 and d.Odômetro = 150 and i.BEM = 77")),
              2);
    // The lines were typed T, R, empty and R, so a count of 3 shows that an empty mode is stored
    // as R.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT where ModoDeLubrificação = 'R'")), 3);
    // the editor keeps a vehicle without an asset as an item without one
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT "
                                       "where d.Veículo = 2 and i.BEM is null")),
              1);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCRECIT where VALOR = 1")), 4);
}

// PorcMaxRepo 10, capacity 20: the notes carry the editor's warnings of the one limit 18 in their
// rows, and are still made.
TEST_F(ImportacaoNoBanco, AvisosDoLimiteNasLinhasDasNotas)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("update PEMPRESA set ManutençãoIntegrada = 'N'"));
    // The delete comes first so that the row inserted next is the only one, whatever the new
    // database already held.
    ModuloDados->Empresa.execute(QStringLiteral("delete from PARFROTA"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into PARFROTA (PorcMaxRepo) values (10)"));
    // The limit is the capacity less ten percent: 20 - 2 = 18. A top-up (R) warns once it reaches
    // 18, so 18.0 warns and 17.99 doesn't. A change (T) warns below it, so 17.99 warns and 20.0
    // doesn't.
    QStringList linhas = MontarLinhas({Linha("E1", "MOT", 8, 150.0, 18.0, "R"), Linha("E2", "MOT", 8, 80.0, 17.99, "R"),
                                       Linha("E3", "MOT", 8, 90.0, 17.99, "T"), Linha("E4", "MOT", 8, 70.0, 20.0, "T")});
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    EXPECT_EQ(r.Fase, QStringLiteral("Foram geradas 4 notas de abastecimento"));
    ASSERT_EQ(r.Notas.size(), 4);
    // One entry for each note, in the order typed; a null pointer means that no compartment
    // warning is expected.
    const char *avisos[] = {"O máximo para reposição é 18,00", nullptr, "O mínimo para troca é 18,00", nullptr};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(r.Notas[i].Equipamento.toStdString());
        // the stock's minimum warns beside it; only the compartment's warnings are counted here
        QStringList doCompartimento;
        for (const QString &a : r.Notas[i].Avisos)
            if (a.contains(u"compartimento"))
                doCompartimento << a;
        if (avisos[i]) {
            // An assert, not an expect, because the next line reads the first warning and an empty
            // list would have none.
            ASSERT_EQ(doCompartimento.size(), 1) << r.Notas[i].Avisos.join(u'|').toStdString();
            EXPECT_TRUE(doCompartimento[0].endsWith(QString::fromUtf8(avisos[i]))) << doCompartimento[0].toStdString();
        } else {
            EXPECT_TRUE(doCompartimento.isEmpty()) << doCompartimento.join(u'|').toStdString();
        }
    }
}

// Integrated with the stock, an item is valued by the editor (the product's last entry); a
// product without any is refused by the editor's classification. The refused note is listed
// with the editor's message, the notes after it are still typed and saved, and the rollback
// takes every one: none is said generated.
TEST_F(ImportacaoNoBanco, NotaRecusadaPeloEditorNaoGravaNenhuma)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("update PEMPRESA set ManutençãoIntegrada = 'S'"));
    // Product 8 gets a purchase entry at 12.5 and product 9 gets none, so of the five notes below
    // only E3's can't be valued.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, TIPMOV, DATAEMI) values (900, 'E', '2024-01-10')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (900, 8, 10, 12.5)"));
    const auto linhasDoTeste = [] {
        return MontarLinhas({Linha("E1", "MOT", 8, 10.0, 2.0), Linha("E2", "MOT", 8, 10.0, 2.0), Linha("E3", "HID", 9, 10.0, 2.0),
                             Linha("E4", "MOT", 8, 10.0, 2.0), Linha("E5", "MOT", 8, 10.0, 2.0)});
    };
    QStringList linhas = linhasDoTeste();
    // A copy to compare with, since the import is free to change the list it is given.
    const QStringList antes = linhas;
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    ASSERT_EQ(r.Notas.size(), 5);
    EXPECT_EQ(r.Notas[2].Erro, QString::fromUtf8("*** ERRO: Valor não foi definido"));
    // The notes before and after the refused one read alike, as undone. A group refused for
    // invalid data gives "Não gerada" to the others instead, so the two texts tell a rollback from
    // notes that were never made.
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(r.Notas[i].Erro.startsWith(QString::fromUtf8("Desfeita: a nota "))) << r.Notas[i].Erro.toStdString();
        EXPECT_TRUE(r.Notas[i].Erro.endsWith(QString::fromUtf8("não ficou gravada por causa dos erros"))) << r.Notas[i].Erro.toStdString();
    }
    EXPECT_EQ(r.Geradas, 0);
    EXPECT_EQ(r.Fase, QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento"));
    // The typing has to survive untouched, because the second import below takes this same list
    // again.
    EXPECT_EQ(linhas, antes);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCREC where TIPMOV = 'S'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCRECIT")), 0);

    // with a price for the other product every note goes, valued by the editor
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (900, 9, 10, 30)"));
    // Runs on the same database right after the rollback, so it would also show anything the
    // failed import had left behind. E1, E2, E4 and E5 take 12.5 for product 8, and E3 takes 30
    // for product 9.
    const TResultadoDaImportacao certo = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    EXPECT_EQ(certo.Fase, QStringLiteral("Foram geradas 5 notas de abastecimento"));
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCRECIT where NUMREF = 8 and VALOR = 12.5")), 4);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCRECIT where NUMREF = 9 and VALOR = 30")), 1);
}

// Every value the editor's item rules store on the notes (valued by the last entry, the
// products' tax settings read), compared with the golden table.
TEST_F(ImportacaoNoBanco, ValoresGravadosDosItens)
{
    // Both products get a purchase price here, so no item is refused for want of a value. The
    // price 30.125 has three decimals, which makes a loss of precision visible in the stored
    // values.
    for (const char *sql : {"update PEMPRESA set ManutençãoIntegrada = 'S'",
                            "update REF set CodICMS = '00', Codipi = '27101932' where Numref = 8",
                            "update REF set CodICMS = '40' where Numref = 9",
                            "insert into DOCPAG (NUMINT, TIPMOV, DATAEMI) values (900, 'E', '2024-01-10')",
                            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (900, 8, 10, 12.5), (900, 9, 10, 30.125)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    QStringList linhas = MontarLinhas({Linha("E1", "MOT", 8, 10.0, 2.0, "T"), Linha("E1", "HID", 9, 10.0, 3.5), Linha("E2", "MOT", 8, 20.0, 1.25),
                                       Linha("E3", "HID", 9, 30.0, 7.0, "")});
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    // Stops here when the import fails, so that the golden table isn't compared with empty tables.
    ASSERT_EQ(r.Fase, QStringLiteral("Foram geradas 3 notas de abastecimento"));
    // Keys and the time of insertion change from run to run, so these columns are left out of the
    // comparison.
    const QStringList daBase{QStringLiteral("NUMINT"), QStringLiteral("ID_ITEM"), QString::fromUtf8("DataInclusão")};
    // Items come first, then the notes, joined into one text. The golden table depends on the row
    // order, and the sort is enough only because each vehicle has a single note here and no
    // product twice. A second reading for one vehicle would need a further sort column.
    testsupport::CompararComOEsperado(
        testsupport::ValoresGravados(ModuloDados->Empresa,
                                     QString::fromUtf8("select i.* from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT "
                                                       "order by d.Veículo, i.NUMREF"),
                                     daBase)
            + testsupport::ValoresGravados(ModuloDados->Empresa, QString::fromUtf8("select * from DOCREC order by Veículo"), daBase),
        QStringLiteral("fleet/combustivel/golden/ValoresDasNotasDoComboio.txt"));
}

// The items a program fills leave out the tax routines' writes that change nothing: every stored
// value of the notes, their items, instalments and category lines is what the road that makes
// every write as typed stores.
TEST_F(ImportacaoNoBanco, ItensSemAsEscritasIguaisGravamOMesmo)
{
    for (const char *sql : {"update PEMPRESA set ManutençãoIntegrada = 'S'",
                            "update REF set CodICMS = '00', Codipi = '27101932' where Numref = 8",
                            "update REF set CodICMS = '40' where Numref = 9",
                            "insert into DOCPAG (NUMINT, TIPMOV, DATAEMI) values (900, 'E', '2024-01-10')",
                            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (900, 8, 10, 12.5), (900, 9, 10, 30.125)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // Turns the contents of five tables into one text, so that the two imports can be compared as
    // wholes. It is called once after each of them.
    const auto gravado = [&] {
        QByteArray texto;
        for (const char *tabela : {"DOCREC", "DOCRECIT", "DOCRECVC", "DOCRECEV", "DOCRECCC"}) {
            const QString sql = QStringLiteral("select * from %1")
                                    .arg(QString::fromLatin1(tabela));
            // the keys the database hands out and the hour's stamp
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(sql);
            d.open();
            QStringList fora{QString::fromUtf8("DataInclusão")};
            // The dataset is opened only for its column names. Keys are recognised by name, in
            // upper or lower case: NUMINT, NUMDOC, Id and whatever begins with ID_. A new key
            // column named otherwise would make the two texts differ.
            for (int i = 0; i < d.fieldCount(); ++i) {
                const QString nome = d.field(i).fieldName();
                if (nome.compare(QStringLiteral("NUMINT"), Qt::CaseInsensitive) == 0 || nome.compare(QStringLiteral("NUMDOC"), Qt::CaseInsensitive) == 0
                    || nome.compare(QStringLiteral("Id"), Qt::CaseInsensitive) == 0
                    || nome.startsWith(QStringLiteral("ID_"), Qt::CaseInsensitive))
                    fora << nome;
            }
            // the rows in the order of their values
            QList<QByteArray> linhas = testsupport::ValoresGravados(ModuloDados->Empresa, sql, fora).split('\n');
            // The select has no order by, and the keys that could order the rows are left out, so
            // sorting the lines is what makes both runs comparable.
            std::sort(linhas.begin(), linhas.end());
            // The table's name heads its rows, so that equal rows in two tables can't be taken for
            // each other.
            texto += QByteArray(tabela) + linhas.join('\n') + '\n';
        }
        return texto;
    };
    // Six lines make four notes, with E1 and E4 holding two items each. The quantity 0.333 at 12.5
    // comes to 4.1625, an amount with more than two decimals, where a skipped write could show in
    // the rounding.
    const QStringList tipadas = MontarLinhas({Linha("E1", "MOT", 8, 10.0, 2.0, "T"), Linha("E1", "HID", 9, 10.0, 3.5),
                                              Linha("E2", "MOT", 8, 20.0, 1.25), Linha("E3", "HID", 9, 30.0, 7.0, ""),
                                              Linha("E4", "MOT", 8, 40.0, 0.333), Linha("E4", "HID", 9, 40.0, 12.0, "T")});
    QByteArray comoDigitado;
    {
        // Lives only as long as this block, and while it does the import makes every write. The
        // block must close before the second import, or both would take the same road and the
        // comparison would prove nothing.
        const sf::TodasAsEscritasFeitas todas;
        // A successful import empties its list, so each of the two runs works on its own copy of
        // the typed lines.
        QStringList linhas = tipadas;
        ASSERT_EQ(ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora).Fase, QStringLiteral("Foram geradas 4 notas de abastecimento"));
        comoDigitado = gravado();
    }
    // Confirms that all six items were stored before the tables are cleared for the second run.
    ASSERT_EQ(Contar(QStringLiteral("select count(*) from DOCRECIT")), 6);
    // The detail tables are cleared before DOCREC, so no row is left pointing to a deleted note.
    // Without the clearing, the second text would hold the rows of both runs.
    for (const char *tabela : {"DOCRECCC", "DOCRECEV", "DOCRECVC", "DOCRECIT", "DOCREC"})
        ModuloDados->Empresa.execute(QStringLiteral("delete from %1").arg(QString::fromLatin1(tabela)));
    QStringList linhas = tipadas;
    ASSERT_EQ(ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora).Fase, QStringLiteral("Foram geradas 4 notas de abastecimento"));
    // Compared as std::string, which gtest prints as readable text when they differ.
    EXPECT_EQ(gravado().toStdString(), comoDigitado.toStdString());
    // Makes sure the comparison covered real rows, since two empty tables would be equal as well.
    EXPECT_GT(Contar(QStringLiteral("select count(*) from DOCRECEV")), 0);
}

// A quantity without a reading, or a quantity that is not a number, refuses the whole posting,
// naming each line; nothing is written and the typing stays.
TEST_F(ImportacaoNoBanco, LinhaSemLeituraRecusaOLancamento)
{
    // The first line is good and would make a note by itself, which shows that the refusal covers
    // the whole posting and not just the bad lines.
    QStringList linhas = MontarLinhas({Linha("E1", "MOT", 8, 150.0, 2.0), Linha("E2", "MOT", 8, QVariant(), 3.0)});
    // Written out in the file's own form, to put a quantity that isn't a number straight into the
    // list.
    linhas << QString::fromUtf8("Equipamento=E3,Local=01,Data=05/03/2024,Marcação=10,Compartimento=MOT,Produto=8,Reposição=x,ModoDeLubrificação=R");
    const QStringList antes = linhas;
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    EXPECT_EQ(linhas, antes);
    // Only the two faulty lines are named. The good one isn't listed, although it isn't posted
    // either.
    ASSERT_EQ(r.Recusadas.size(), 2);
    EXPECT_TRUE(r.Recusadas[0].startsWith(QStringLiteral("Linha 2: equipamento E2"))) << r.Recusadas[0].toStdString();
    EXPECT_TRUE(r.Recusadas[0].contains(QString::fromUtf8("sem marcação")));
    EXPECT_TRUE(r.Recusadas[1].contains(QString::fromUtf8("quantidade não numérica")));
    EXPECT_EQ(r.Fase, QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento"));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCREC")), 0);
}

// The third of five groups fails: every group is listed, the failing one with its error, the
// others saying they were not generated; nothing is stored and the typing stays.
TEST_F(ImportacaoNoBanco, UmGrupoComErroNaoGravaNenhum)
{
    // XXX isn't among the registered compartments, and its group stands in the middle so that
    // there are groups on both sides of the failure.
    QStringList linhas = MontarLinhas({Linha("E1", "MOT", 8, 10.0, 2.0), Linha("E2", "MOT", 8, 10.0, 2.0), Linha("E3", "XXX", 8, 10.0, 2.0),
                                       Linha("E4", "MOT", 8, 10.0, 2.0), Linha("E5", "HID", 9, 10.0, 2.0)});
    const QStringList antes = linhas;
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    ASSERT_EQ(r.Notas.size(), 5);
    EXPECT_EQ(r.Notas[2].Erro, QString::fromUtf8("*** ERRO: Compartimento XXX é inválido"));
    // Groups 0 and 1 come before the failing one and still say they were not generated, the same
    // as those after it.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(r.Notas[i].Erro.startsWith(QString::fromUtf8("Não gerada"))) << r.Notas[i].Erro.toStdString();
    EXPECT_EQ(r.Fase, QString::fromUtf8("Não foi gerada nenhuma nota de abastecimento"));
    EXPECT_EQ(linhas, antes);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCREC")), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCRECIT")), 0);

    // A prefix that belongs to no equipment fails the same way, with its own message in the note's
    // row.
    linhas = MontarLinhas({Linha("E9", "MOT", 8, 10.0, 2.0)});
    EXPECT_EQ(ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora).Notas[0].Erro,
              QString::fromUtf8("*** ERRO: Equipamento E9 é inválido"));
}

// Nothing to post counts as a success with zero notes. The text saying that no note was generated
// is kept for postings that were refused.
TEST_F(ImportacaoNoBanco, ListaVaziaGeraZeroNotas)
{
    QStringList linhas;
    const TResultadoDaImportacao r = ImportarAbastecimentoComboio(ModuloDados->Empresa, linhas, agora);
    EXPECT_EQ(r.Fase, QStringLiteral("Foram geradas 0 notas de abastecimento"));
    EXPECT_TRUE(r.Notas.isEmpty());
}

// The tank truck's view offers every equipment of the place with each compartment and product
// its model holds.
TEST_F(ImportacaoNoBanco, VisaoDoComboioPorLocal)
{
    // Five pieces of equipment times the two compartments of their model, each with one product,
    // make 10 rows.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from AbastecimentoComboio where Local = '01'")), 10);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from AbastecimentoComboio where Prefixo = 'E1' and Compartimento = 'HID' and Numref = 9")), 1);
}

}

namespace {

// The distance run in a period from the latest reading before it, per day and per day fuelled.
TEST_F(ImportacaoNoBanco, RodadoPorPeriodo)
{
    // Vehicle 1 has a reading before the period, two inside it and one after it. Vehicle 2 has
    // readings only inside, and vehicle 3 only before. The documents include two on one day, one
    // in each table, and a sale that must not count as fuelling.
    for (const char *sql : {
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Tabela) values (1, '2024-02-25', 100, 100, 'regmarcv'), "
             "(1, '2024-03-05 10:00', 150, 150, 'regmarcv'), (1, '2024-03-10 18:00', 180, 180, 'regmarcv'), "
             "(1, '2024-03-12', 300, 300, 'regmarcv'), (2, '2024-03-03', 50, 50, 'regmarcv'), (2, '2024-03-04', 70, 70, 'regmarcv'), "
             "(3, '2024-02-01', 10, 10, 'regmarcv')",
             "insert into DOCREC (Tipo, DATAEMI, Veículo) values ('Lubrificação interna', '2024-03-05', 1), "
             "('Abastecimento interno', '2024-03-07', 1), ('Venda', '2024-03-08', 1)",
             "insert into DOCPAG (Tipo, DATAEMI, Veículo) values ('Abastecimento externo', '2024-03-07', 1)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select r.Veiculo, r.Rodado, r.Dias, r.Media, r.DiasAbastecidos, r.MediaAbastecidos "
                            "from dbo.RodadoPorPeriodo(:Inicio, :Fim) r order by r.Veiculo"));
    d.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    // The end is given as midnight of 10 March, yet the reading at 18:00 that day has to count, so
    // the last day is taken whole.
    d.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    d.open();
    // Vehicle 3 has no reading inside the period and gets no row at all, rather than one with
    // zero.
    ASSERT_EQ(d.recordCount(), 2);
    // Inside this test the name hides the helper function Linha, which can't be called from here
    // on.
    struct Linha {
        int veiculo;
        double rodado;
        int dias;
        double media;
        int abastecidos;
        double mediaAbastecidos;
    } esperadas[] = {{1, 80, 10, 8, 2, 40}, {2, 20, 10, 2, 0, 0}};
    // Vehicle 1 ran 180 - 100 = 80 over 10 days, both ends counted, which is 8 a day; over its 2
    // fuelled days, the 5th and the 7th, it is 40. Vehicle 2 has nothing earlier to start from, so
    // it runs from its first reading inside: 70 - 50 = 20, or 2 a day. With no fuelled day its
    // average is 0, not a division by zero.
    for (const Linha &l : esperadas) {
        SCOPED_TRACE(l.veiculo);
        EXPECT_EQ(d.field(0).asInteger(), l.veiculo);
        EXPECT_DOUBLE_EQ(d.field(1).asFloat(), l.rodado);
        EXPECT_EQ(d.field(2).asInteger(), l.dias);
        EXPECT_DOUBLE_EQ(d.field(3).asFloat(), l.media);
        EXPECT_EQ(d.field(4).asInteger(), l.abastecidos);
        EXPECT_DOUBLE_EQ(d.field(5).asFloat(), l.mediaAbastecidos);
        // The dataset moves in step with the expected rows, which works only because the query
        // sorts by vehicle.
        d.next();
    }
}

}
