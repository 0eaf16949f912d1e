// The BH ISS Digital file model over a fixture: its datasets (a rendered note with its
// deduction, a cancelled one with its customer blank and values 0, a withheld ISS making the
// receipt "A", a service taken, a self-employed person), the built-in bands' widths and the
// lines they print; the data forms of the three file models reached by their names.
#include "fiscal/FormulariosDosModelos.h"
#include "fiscal/bhiss/BHISSDigitalFormato.h"

#include "Repositorio/forms/janela/CriarForm.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

namespace {

// Fills the general and the company databases with one month of one branch, small enough to work
// out each expected value by hand. Note 30 carries most cases: a service and a part, a withheld
// ISS and a deduction. The tests open the datasets for March and check first their values, then
// the text lines made from them.
class BHISSDigitalFormato : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the databases are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The customers go to the general database, while the rows below go to the company's;
        // documents refer to them by the numbers 7 and 9.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(
            QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, \"InscriçãoMunicipal\", ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP) values "
                              "(7, 'Cliente Sete', '11222333000144', '0123456', 'Rua das Flores', '10', 'Centro', 'Belo Horizonte', 'MG', '30110000'), "
                              "(9, 'Maria Autônoma', '12345678901', null, 'Avenida Brasil', '200', 'Funcionários', 'Belo Horizonte', 'MG', '30140000')"),
            false, &ModuloDados->Geral));
        // Run in order, with the existing branches cleared first so that 01 is the only one.
        // Document 45 is the ISS expense tied to note 30 by DespesaRec, and the
        // EntradaMaterialAplicado row ties note 30 to document 40 as its deduction.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, \"InscriçãoMunicipal\") values ('01', 'Matriz', '9876543')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01')",
                 "insert into REF (NUMREF, CODREF, IDENT, Tipo) values (1, 'SV', 'Manutenção', 'S'), (2, 'PC', 'Peça', 'P')",
                 // 30 rendered, ISS withheld by 45, a deduction of 40; 31 cancelled
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, NUMDOC, SERDOC, VALORLCTO, TOTITENS, SITPGTO, ModeloDES30, NatOpeBHISSDigital) values "
                 "(30, 'Nota de serviço', 7, '001', '2026-03-05 00:00:00', 10, 'A', 1000, 1000, 'P', '1', 'T'), "
                 "(31, 'Nota de serviço', 7, '001', '2026-03-06 00:00:00', 11, 'A', 500, 500, 'C', '1', 'T')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (30, 1, 2, 400, 0), (30, 2, 1, 200, 10), (31, 1, 1, 500, 25)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, NUMDOC, SERDOC, TOTITENS, SITPGTO, ModeloDES30, DespesaRec, DespesaPag, VALOR, DATAVENC) values "
                 "(40, 'Nota de serviço', 9, '001', '2026-03-02 00:00:00', 77, 'U', 150, 'P', '1', null, null, 150, null), "
                 "(41, 'RPA', 9, '001', '2026-03-10 00:00:00', 78, null, 300, 'P', '1', null, null, 300, null), "
                 "(45, 'ISS', 7, '001', '2026-03-05 00:00:00', 10, null, 50, 'P', null, 30, null, 50, '2026-04-10 00:00:00')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (40, 1, 1, 150, 3), (41, 1, 1, 300, 0)",
                 "insert into EntradaMaterialAplicado (NumintDocrec, NumintDocpag, Valor) values (30, 40, 150)",
                 "insert into \"Autônomo\" (numcad, \"HabilitaçãoProfissionalLiberal\", \"OutraHabilitação\") values (9, 'Outras', 'Designer')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Walks the dataset from its first row and leaves it at the end, so a caller wanting a given
    // row must position it again. Values are trimmed, so a field of blanks compares equal to an
    // empty string.
    static QStringList Coluna(db::Dataset &d, const char *campo)
    {
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.fieldByName(QString::fromUtf8(campo)).asString().trimmed();
        return l;
    }
};

TEST_F(BHISSDigitalFormato, ConjuntosDoPeriodo)
{
    fiscal::TBHISSDigitalFormato f;
    f.AbrirConjuntos(QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(Coluna(f.Header, "Inscrição Municipal"), QStringList{"9876543"});
    EXPECT_EQ(Coluna(f.RegistroE, "Número do documento"), (QStringList{"10", "11"}));
    // Both notes are stored with T; the cancelled one comes out as A.
    EXPECT_EQ(Coluna(f.RegistroE, "Natureza da Operação"), (QStringList{"T", "A"})) << "cancelled: A";
    EXPECT_EQ(Coluna(f.RegistroE, "FORMA DE RECEBIMENTO"), (QStringList{"A", "A"})) << "withheld, cancelled";
    EXPECT_EQ(Coluna(f.RegistroE, "Nome"), (QStringList{"Cliente Sete", ""}));
    // The address "Rua das Flores" is split into the street type and the rest of the name; the
    // cancelled note has both blank.
    EXPECT_EQ(Coluna(f.RegistroE, "TipoRua"), (QStringList{"Rua", ""}));
    EXPECT_EQ(Coluna(f.RegistroE, "Logradouro"), (QStringList{"das Flores", ""}));
    // Coluna has just run to the end, so this reads note 31 without moving the cursor.
    EXPECT_EQ(f.RegistroE.fieldByName(QString::fromUtf8("Valor do Serviço")).asFloat(), 0.0) << "the last row: cancelled";
    f.RegistroE.first();
    // 2 x 400 of the service item; the part, 1 x 200, is left out although the note totals 1000.
    EXPECT_EQ(f.RegistroE.fieldByName(QString::fromUtf8("Valor do Serviço")).asFloat(), 800.0) << "the service items only";
    // Item 1 has no ISS and is passed over; the rate comes from the part's item, 10 / 200 = 5%,
    // even though its value is not in the 800.
    EXPECT_EQ(f.RegistroE.fieldByName(QStringLiteral("AliquotaISSQN")).asFloat(), 5.0) << "the first item with ISS: 10 on 200";
    EXPECT_EQ(Coluna(f.RegistroD, "Tipo de dedução"), QStringList{"S"});
    // The deduction is shown by document 40's own number, 77, and by the CPF of its supplier, 9.
    EXPECT_EQ(Coluna(f.RegistroD, "Número deduzido"), QStringList{"77"});
    EXPECT_EQ(Coluna(f.RegistroD, "CPF"), QStringList{"12345678901"});
    // Document 45, the withheld ISS, is also in the period but is not a service taken, so it does
    // not appear.
    EXPECT_EQ(Coluna(f.RegistroR, "Número do documento"), (QStringList{"77", "78"}));
    f.RegistroR.first();
    // Document 40 has 3 of ISS on 150, so 2%.
    EXPECT_EQ(f.RegistroR.fieldByName(QStringLiteral("AliquotaISSQN")).asFloat(), 2.0);
    f.RegistroR.next();
    EXPECT_EQ(f.RegistroR.fieldByName(QStringLiteral("AliquotaISSQN")).asFloat(), 0.0) << "no item with ISS";
    // The two qualification fields of the self-employed person are joined with a colon.
    EXPECT_EQ(Coluna(f.RegistroL, "Habilitação"), QStringList{"Outras:Designer"});
}

TEST_F(BHISSDigitalFormato, CadaBandaEscreveUmaLinhaDaSuaLargura)
{
    const auto registros = fiscal::RegistrosBHISSDigital();
    // Fatal, because the loop below indexes registros by the five entries of larguras.
    ASSERT_EQ(registros.size(), 5u);
    const std::vector<std::pair<const char *, int>> larguras{{"Header", 15}, {"RegistroE", 636}, {"RegistroD", 352}, {"RegistroR", 669},
                                                             {"RegistroL", 82}};
    for (size_t i = 0; i < larguras.size(); ++i) {
        EXPECT_STREQ(registros[i].Dados, larguras[i].first);
        EXPECT_EQ(registros[i].Largura(), larguras[i].second) << larguras[i].first;
    }
    fiscal::TBHISSDigitalFormato f;
    f.AbrirConjuntos(QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Needs the datasets opened just above, since the lines are built from their rows.
    ASSERT_TRUE(f.PrepararLinhas());
    QStringList tipos;
    for (const QString &l : f.Linhas) {
        tipos << l.left(1);
        for (const fiscal::TRegistroBHISS &r : registros)
            if (QString::fromUtf8(r.Dados).endsWith(l.left(1)) || (l.startsWith(u'H') && QByteArray(r.Dados) == "Header"))
                EXPECT_EQ(l.size(), r.Largura()) << l.toStdString();
    }
    // One letter per row in band order: both E lines come before the D line, so the deduction does
    // not directly follow its own note.
    EXPECT_EQ(tipos, (QStringList{"H", "E", "E", "D", "R", "R", "L"}));
    // The municipal registration 9876543 is filled with zeros on the left, and the whole line has
    // the 15 characters of the Header band.
    EXPECT_EQ(f.Linhas.value(0), QStringLiteral("H00009876543100"));
    // Note 30. Amounts carry no decimal separator: the end of the prefix reads 80000 for 800.00, A
    // for the withheld receipt and 00500 for the rate 5.00.
    EXPECT_TRUE(f.Linhas.value(1).startsWith(QStringLiteral("E05/03/2026 1AT000000010000000000100000000000000080000A00500")))
        << f.Linhas.value(1).toStdString();
}

TEST_F(BHISSDigitalFormato, OsFormulariosDosModelosPeloNome)
{
    // Must come before the lookups, which find the forms by the names registered here.
    fiscal::RegistrarFormulariosDosModelos();
    // Each case gives the model's column, the object name of the form it opens and one dataset its
    // report must know; the column and the form have different names.
    const std::vector<std::tuple<const char *, const char *, const char *>> casos{
        {"ModeloBHISSDigital", "BHISSDigitalFormato", "frpRegistroE"},
        {"ModeloArquivoDPMP", "ArquivoDPMPGerar", "RegistroMovimentacao"},
        {"ModeloArquivoFiscalInt", "ArquivoFiscalGerar", "Reg_54"},
        {"ModeloDirf", "DirfVisualizacao", "frpResponsavel"},
    };
    for (const auto &[coluna, nome, conjunto] : casos) {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = FormularioDoModelo(QString::fromUtf8(coluna));
        // Fatal, so that a form not found stops the test before the pointer is used.
        ASSERT_TRUE(tela) << coluna;
        EXPECT_EQ(tela->objectName(), QString::fromUtf8(nome));
        EXPECT_TRUE(tela->Relatorio.findDataset(QString::fromUtf8(conjunto))) << coluna;
    }
    // An unknown name gives an empty pointer, which callers have to test for.
    EXPECT_FALSE(FormularioDoModelo(QStringLiteral("ModeloSemFormulario")));
}

}
