// The column routines over a grid's Selected and ControlType entries, and the save of a
// pending grid edit.
#include "GradeFixture.h"

#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Ownership.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One Selected entry and the five parts expected from it. somenteLeitura is 'S' or 'N', the
// character the routine gives back for the read-only flag.
struct CasoDecomposicao {
    const char *entrada;
    const char *campo;
    int largura;
    const char *titulo;
    char somenteLeitura;
    const char *resto;
};

TEST(RotinasGrade, DecomporCampoSelecionado)
{
    // An entry is split at its first four tabs into field, width, title, flag and the rest, so the
    // rest may hold tabs of its own, as in "Grupo1\tmais". A width that is not a number gives 0.
    // The title needs a tab before it: "NUMREF\t10" has one tab, so the width comes back as 0, not
    // 10, and "NUMREF" with no tab gives not even the field.
    const CasoDecomposicao casos[] = {
        {"NUMREF\t10\tProduto\tT\tGrupo1", "NUMREF", 10, "Produto", 'S', "Grupo1"},
        {"NUMREF\t10\tProduto\tF\tGrupo1\tmais", "NUMREF", 10, "Produto", 'N', "Grupo1\tmais"},
        {"NUMREF\t10\tProduto\tTrue\tx", "NUMREF", 10, "Produto", 'N', "x"},   // the flag is exactly "T"
        {"NUMREF\t10\tProduto\tTrue", "NUMREF", 10, "Produto", 'S', ""},       // no fourth tab: starts with T
        {"NUMREF\t10\tProduto\t", "NUMREF", 10, "Produto", 'N', ""},
        {"NUMREF\t10\tProduto", "NUMREF", 10, "Produto", 'N', ""},
        {"NUMREF\tdez\tProduto\tT", "NUMREF", 0, "Produto", 'S', ""},
        {"NUMREF\t10", "NUMREF", 0, "", 'N', ""},
        {"NUMREF", "", 0, "", 'N', ""},
    };
    for (const auto &c : casos) {
        // The outputs start non-empty and the width at -1, so a row that expects "" or 0 fails if
        // the routine returns early without assigning them.
        QString campo = QStringLiteral("x"), titulo = QStringLiteral("x"), resto = QStringLiteral("x");
        int largura = -1;
        QChar sl;
        DecomporCampoSelecionado(QString::fromUtf8(c.entrada), campo, largura, titulo, sl, resto);
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(campo, QString::fromUtf8(c.campo));
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(resto, QString::fromUtf8(c.resto));
        EXPECT_EQ(sl, QChar::fromLatin1(c.somenteLeitura));
        EXPECT_EQ(largura, c.largura);
    }
}

// Grid with two columns and an embedded edit, with no dataset behind it: these routines work on
// the Selected and ControlType texts alone.
class ColunasDaGrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela.setObjectName(QStringLiteral("frmTeste"));
        grade = new ui::DatasetGrid(&janela);
        ui::setOwner(grade, &janela);
        edtNumRef = new QLineEdit(&janela);
        // ControlType refers to the edit by this object name, so the two spellings must agree.
        edtNumRef->setObjectName(QStringLiteral("edtNumRef"));
        ui::setOwner(edtNumRef, &janela);
        // The first entry is in lower case while the tests ask for "NUMREF", which shows that the
        // match ignores case and that a rewrite keeps the stored spelling. The second ends in a
        // tab: its flag is there but empty, so the column is editable.
        grade->setSelected({QStringLiteral("numref\t10\tProduto\tT\tGrupo1"), QStringLiteral("NOME\t30\tNome\t")});
        grade->setControlType({QStringLiteral("NUMREF;CustomEdit;edtNumRef;F"), QStringLiteral("NOME;CheckBox")});
    }
    QWidget janela;
    ui::DatasetGrid *grade = nullptr;
    QLineEdit *edtNumRef = nullptr;
};

TEST_F(ColunasDaGrade, DesmarcarEMarcarReescrevemAEntradaEOControle)
{
    EXPECT_TRUE(CampoGradeSomenteLeitura(*grade, QStringLiteral("NUMREF")));
    EXPECT_FALSE(CampoGradeSomenteLeitura(*grade, QStringLiteral("Nome")));
    // A field with no entry answers false instead of raising.
    EXPECT_FALSE(CampoGradeSomenteLeitura(*grade, QStringLiteral("Inexistente")));

    DesmarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("NUMREF"));
    // Unmarking empties the flag but keeps its tab; otherwise "Grupo1" would move into the flag's
    // place.
    EXPECT_EQ(grade->selected().value(0), QStringLiteral("numref\t10\tProduto\t\tGrupo1"));
    EXPECT_FALSE(edtNumRef->isReadOnly());

    // Marking changes two things together, the flag in the entry and the read-only state of the
    // embedded edit.
    MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("NumRef"));
    EXPECT_EQ(grade->selected().value(0), QStringLiteral("numref\t10\tProduto\tT\tGrupo1"));
    EXPECT_TRUE(edtNumRef->isReadOnly());

    // Already read-only: not even the embedded control is touched.
    edtNumRef->setReadOnly(false);
    MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("NUMREF"));
    EXPECT_FALSE(edtNumRef->isReadOnly());

    // NOME has no embedded control, so its entry alone changes, and with no group behind the flag
    // no tab is added after the T.
    MarcarCampoGradeSomenteLeitura(*grade, QStringLiteral("NOME"));
    EXPECT_EQ(grade->selected().value(1), QStringLiteral("NOME\t30\tNome\tT"));
}

TEST_F(ColunasDaGrade, ControleEmbutido)
{
    EXPECT_EQ(ObterControleCampoGrade(*grade, QStringLiteral("numref")), edtNumRef);
    // Two elements name no control.
    EXPECT_EQ(ObterControleCampoGrade(*grade, QStringLiteral("NOME")), nullptr);
    EXPECT_EQ(ObterControleCampoGrade(*grade, QStringLiteral("OUTRO")), nullptr);
    // The first entry of the field ends the search, even when its control is missing.
    grade->setControlType({QStringLiteral("NUMREF;CustomEdit;edtSumiu;F"), QStringLiteral("NUMREF;CustomEdit;edtNumRef;F")});
    EXPECT_EQ(ObterControleCampoGrade(*grade, QStringLiteral("NUMREF")), nullptr);
}

TEST_F(ColunasDaGrade, TituloERemocao)
{
    // The third part alone is replaced; width, flag and group stay. A field without an entry
    // leaves the list as it was.
    AlterarTituloCampoGrade(*grade, QStringLiteral("NUMREF"), QStringLiteral("Referência"));
    AlterarTituloCampoGrade(*grade, QStringLiteral("NOME"), QStringLiteral("Descrição"));
    AlterarTituloCampoGrade(*grade, QStringLiteral("Inexistente"), QStringLiteral("x"));
    EXPECT_EQ(grade->selected(), (QStringList{QStringLiteral("numref\t10\tReferência\tT\tGrupo1"),
                                              QStringLiteral("NOME\t30\tDescrição\t")}));
    RemoverCampoSelecionadoGrade(*grade, QStringLiteral("numRef"));
    EXPECT_EQ(grade->selected(), QStringList{QStringLiteral("NOME\t30\tDescrição\t")});
    // Removing a field that is already gone does nothing.
    RemoverCampoSelecionadoGrade(*grade, QStringLiteral("numRef"));
    EXPECT_EQ(grade->selected().size(), 1);
}

TEST_F(ColunasDaGrade, SubstituirColunaDoGrid)
{
    // DESCONTOITEMX stands before DESCONTOITEM, so a match by prefix would replace the wrong
    // column. "Valor Total" checks a field name with a space in it.
    grade->setSelected({QStringLiteral("NUMREF\t10\tProduto\tT\tGrupo1"), QStringLiteral("DESCONTOITEMX\t10\tOutro"),
                        QStringLiteral("DESCONTOITEM\t10\tDesconto incluso"), QStringLiteral("Valor Total\t14\tValor total")});
    EXPECT_TRUE(SubstituirColunaDoGrid(*grade, QStringLiteral("descontoitem"), QStringLiteral("DESCONTOITEM\t15\tDesconto não incluso")));
    EXPECT_TRUE(SubstituirColunaDoGrid(*grade, QStringLiteral("Valor Total"), QStringLiteral("Valor Total\t14\tValor base")));
    // The whole entry is exchanged: the old flag T and "Grupo1" are gone because the new text has
    // neither.
    EXPECT_TRUE(SubstituirColunaDoGrid(*grade, QStringLiteral("NUMREF"), QStringLiteral("NUMREF\t8\tServiço")));
    // "Valor" is just the start of "Valor Total", so nothing matches and the result is false.
    EXPECT_FALSE(SubstituirColunaDoGrid(*grade, QStringLiteral("Valor"), QStringLiteral("x")));
    EXPECT_EQ(grade->selected(), (QStringList{QStringLiteral("NUMREF\t8\tServiço"), QStringLiteral("DESCONTOITEMX\t10\tOutro"),
                                              QStringLiteral("DESCONTOITEM\t15\tDesconto não incluso"),
                                              QStringLiteral("Valor Total\t14\tValor base")}));
}

// A grid over an open dataset on GrupoTeste, for saves that reach the database.
class GravacaoDaGrade : public GradeFixture {
protected:
    void SetUp() override
    {
        GradeFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the connection is used.
        if (HasFatalFailure())
            return;
        ModuloDados->LigarDataSet(q);
        q.setSql(QStringLiteral("select * from GrupoTeste order by Codigo"));
        q.open();
        grade.setDataSource(&fonte);
    }
    // Members are destroyed in reverse order: grid, then source, then dataset, so none outlives
    // what it points to.
    db::Dataset q{QStringLiteral("q")};
    db::DataSource fonte{&q};
    ui::DatasetGrid grade;
};

TEST_F(GravacaoDaGrade, GravaSoOQueFoiDigitado)
{
    GravarEdicaoGrade(grade);   // browsing: nothing
    EXPECT_EQ(q.state(), db::DatasetState::Browse);

    q.append();
    GravarEdicaoGrade(grade);   // a blank new row stays as it is
    EXPECT_EQ(q.state(), db::DatasetState::Insert);
    q.fieldByName(QStringLiteral("Codigo")).setValue(4);
    q.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Buchas"));
    // With values typed into the row, the same call that left the blank row alone now posts it.
    GravarEdicaoGrade(grade);
    EXPECT_EQ(q.state(), db::DatasetState::Browse);

    q.locate(QStringLiteral("Codigo"), 2);
    q.edit();
    q.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Porcas sextavadas"));
    GravarEdicaoGrade(grade);
    // linhasNoBanco reads through a dataset of its own, so this shows what was stored and not what
    // q holds in memory.
    EXPECT_EQ(linhasNoBanco(), (QStringList{QStringLiteral("1:Parafusos 12mm"), QStringLiteral("2:Porcas sextavadas"),
                                            QStringLiteral("3:Arruela d'água"), QStringLiteral("4:Buchas")}));
}

TEST_F(GravacaoDaGrade, FalhaDevolveOFocoAGradeESobe)
{
    QWidget janela;
    // The grid is a member of the fixture and not on the heap. It must leave this parent before
    // janela is destroyed, since a Qt parent deletes its children; hence the setParent(nullptr) at
    // the end.
    grade.setParent(&janela);
    QLineEdit outro(&janela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // The focus starts on another widget, so finding it on the grid later proves that the failed
    // save moved it.
    outro.setFocus();
    q.append();
    q.fieldByName(QStringLiteral("Codigo")).setValue(1);   // duplicate key
    EXPECT_ANY_THROW(GravarEdicaoGrade(grade));
    EXPECT_EQ(q.state(), db::DatasetState::Insert) << "the row stays for correction";
    EXPECT_TRUE(grade.hasFocus() || QApplication::focusWidget() == &grade);
    grade.setParent(nullptr);
}

TEST(RotinasGrade, ListagemSemMotorDeRelatorioAvisa)
{
    ui::DatasetGrid grade;
    db::Dataset q;
    db::DataSource fonte(&q);
    grade.setDataSource(&fonte);
    // With no listing handler set the call raises, so the caller learns that nothing was printed.
    EXPECT_THROW(ImprimirListagemGrade(grade, QStringLiteral("Listagem")), std::exception);
    QString recebido;
    // Setting a handler returns the former one. It is put back at the end because this lambda
    // refers to a local variable and must not stay installed after the test.
    auto anterior = DefinirImprimirListagem([&](const QString &titulo, db::Dataset &) { recebido = titulo; });
    ImprimirListagemGrade(grade, QStringLiteral("Grupos: Listagem"));
    EXPECT_EQ(recebido, QStringLiteral("Grupos: Listagem"));
    DefinirImprimirListagem(anterior);
}

}
