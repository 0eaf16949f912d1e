// The parameter templates of screen modifications and routines.
#include "Repositorio/custom/ModeloDeParametros.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"

namespace {

// Flattens a template to "Nome=Padrao" strings, so one comparison covers which lines there are,
// their order and their defaults. Valores is left out of the text and needs a check of its own.
QStringList nomes(const TModeloDeParametros &m)
{
    QStringList r;
    for (const TLinhaDoModelo &l : m)
        r << l.Nome + u'=' + l.Padrao;
    return r;
}

// Finds a line by its exact name, or gives null. The pointer goes into the list passed in, so that
// list has to outlive it; a template returned as a temporary would leave it dangling.
const TLinhaDoModelo *linha(const TModeloDeParametros &m, const QString &nome)
{
    for (const TLinhaDoModelo &l : m)
        if (l.Nome == nome)
            return &l;
    return nullptr;
}

TEST(ModeloDeParametros, LinhasPorTipo)
{
    struct Caso {
        const char *tipo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"Acrescentar painel", {"NovoPainel=<Nome>", "Onde=", "Legenda=", "Grid=", "Botões=<Lista de Botão>"}},
        {"Acrescentar guia", {"NovoPainel=<Nome>", "Titulo=", "Ordem=", "Legenda="}},
        {"Embutir em painel com guias", {"NovoPainel=<Nome>", "Titulo=", "Legenda="}},
        {"Edição", {"Nome=<Nome>", "Entidade=<Entidade>", "Modo de inicialização=", "Parâmetros=<Lista de Parâmetro>"}},
        {"TEdicaoBase", {"Nome=<Nome>", "Parâmetros=<Lista de Parâmetro>"}},
        {"Consulta", {"Nome=<Nome>", "Entidade=<Entidade>", "Parâmetros=<Lista de Parâmetro>"}},
        {"Tela", {"Nome=<Nome>", "Parâmetros=<Lista de Parâmetro>"}},
        {"SQL", {"Nome=<Nome>", "Tipo="}},
        {"Pascal", {"Nome=<Nome>"}},
        {"Botão", {"Nome=<Nome>", "Legenda=", "Largura mínima="}},
        {"Parâmetro", {"Nome=<Nome>", "Tipo=", "Valor="}},
        {"Campo editado",
         {"Tabela=<ReadOnly>", "Campo=<ReadOnly>", "Titulo=", "SoExibir=", "CheckBox=", "ValorParaCheckBoxMarcada=",
          "ValorParaCheckBoxDesmarcada="}},
        {"tela", {}}, // kinds are compared exactly
        {"Outra", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(nomes(MontarModeloDeParametros(QString::fromUtf8(c.tipo))), c.linhas);
    }
    // Held in a local because linha returns a pointer into it.
    const TModeloDeParametros painel = MontarModeloDeParametros(QStringLiteral("Acrescentar painel"));
    EXPECT_EQ(linha(painel, QStringLiteral("Onde"))->Valores,
              (QStringList{"A esquerda", "A direita", "No alto", "Embaixo", "Por cima", "Por baixo"}));
    // Editing an SQL routine later offers no Tipo; names are left out case kept.
    EXPECT_EQ(nomes(MontarModeloDeParametros(QStringLiteral("SQL"), nullptr, {}, QStringLiteral("UPDATE"))),
              QStringList{"Nome=<Nome>"});
    // The third argument lists names to leave out, split at commas. "Tabela" matches and goes;
    // "campo" differs in case from "Campo", so that line stays and becomes the first.
    EXPECT_EQ(nomes(MontarModeloDeParametros(QStringLiteral("Campo editado"), nullptr, QStringLiteral("Tabela,campo"))).first(),
              QStringLiteral("Campo=<ReadOnly>"));
}

class ModeloNaGrade : public ModuloConectado {};

TEST_F(ModeloNaGrade, CampoEditadoNaGradeOfereceAsOutrasColunasDeDados)
{
    Criar(QStringLiteral("CREATE TABLE Item(Codigo INT, Descricao VARCHAR(30), Valor FLOAT, Total FLOAT)"));
    db::Dataset itens(QStringLiteral("Item"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setSql(QStringLiteral("SELECT Codigo, Descricao, Valor, Total FROM Item"));
    itens.open();
    // Turned into a calculated field after opening; this is what keeps Total out of the columns
    // offered below, although the grid shows it.
    itens.fieldByName(QStringLiteral("Total")).setKind(db::FieldKind::Calculated);
    db::DataSource fonte(&itens);
    ui::DatasetGrid grade;
    ui::setVclClassName(&grade, QStringLiteral("TwwDBGrid"));
    grade.setDataSource(&fonte);
    // Each entry holds field name, width and title between tabs. The title, not the field name, is
    // what ColunaAnterior offers.
    grade.setSelected({QStringLiteral("Codigo\t6\tCódigo\tF"), QStringLiteral("Descricao\t20\tDescrição\tF"),
                       QStringLiteral("Valor\t10\tValor\tF"), QStringLiteral("Total\t10\tTotal\tF")});
    const TModeloDeParametros m =
        MontarModeloDeParametros(QStringLiteral("Campo editado"), &grade, {}, QStringLiteral("Item.Valor"));
    // Seven lines of the plain "Campo editado" template plus two for a grid column, ColunaAnterior
    // and Totalizar. They go in after SoExibir at index 3, which moves CheckBox from 4 to 6. A
    // smaller list would make the indexing below invalid, hence the ASSERT.
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[4].Nome, QStringLiteral("ColunaAnterior"));
    // The empty choice comes first. Valor is missing because it is the column being edited, Total
    // because it is calculated.
    EXPECT_EQ(m[4].Valores, (QStringList{"", "Código", "Descrição"}));
    EXPECT_EQ(m[5].Nome, QStringLiteral("Totalizar"));
    EXPECT_EQ(m[6].Nome, QStringLiteral("CheckBox"));
}

TEST(ModeloDeParametros, NomeDaModificacaoDeUmaRotina)
{
    struct Caso {
        const char *linguagem, *tipo, *parametros, *modelo;
    };
    // For "Edição" in VCL, either a Classe of TEdicaoBase or a NomeTelaBase selects the
    // TEdicaoBase template, while Entidade alone keeps "Edição". The last row shows that Classe
    // does not change a "Tela". An SQL "Vista" takes its template from the language.
    const Caso casos[] = {
        {"SQL", "Vista", "", "SQL"},
        {"Pascal", "Pascal", "", "Pascal"},
        {"VCL", "Edição", "Classe=TEdicaoBase", "TEdicaoBase"},
        {"VCL", "Edição", "NomeTelaBase=EdicaoPais", "TEdicaoBase"},
        {"VCL", "Edição", "Entidade=Frente", "Edição"},
        {"VCL", "Tela", "Classe=TEdicaoBase", "Tela"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ObterNomeDaModificacao(QString::fromUtf8(c.linguagem), QString::fromUtf8(c.tipo),
                                         QString::fromUtf8(c.parametros)),
                  QString::fromUtf8(c.modelo))
            << c.linguagem << " " << c.tipo;
    EXPECT_THROW(ObterNomeDaModificacao(QStringLiteral("Basic"), QStringLiteral("Tela"), {}), std::exception);
}

}
