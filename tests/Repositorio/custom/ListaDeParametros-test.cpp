// The texts of parameter lists without their windows: markers, refusals, the list a template
// gives back, rows of nested lists and the merge of edited parameters into stored ones.
#include "Repositorio/custom/ListaDeParametros.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Texto.h"

#include <gtest/gtest.h>

namespace {

// Each pair is a template line, "Name=marker", and its choices separated by commas. Order is kept,
// so the tests can address a line by its position.
TModeloDeParametros ModeloDaLista(std::initializer_list<std::pair<QString, QString>> linhas)
{
    TModeloDeParametros m;
    for (const auto &[linha, valores] : linhas)
        AcrescentarLinhaAoModelo(m, linha, valores);
    return m;
}

// A marker sets its flag wherever it stands in the text, as "x<Entidade>" shows, but the
// nested-list marker counts only at the very start. <Nome> implies a required value, so it sets
// two flags.
TEST(ListaDeParametros, Marcadores)
{
    struct Caso {
        QString marcador;
        bool somenteLeitura, entidade, obrigatorio, nome;
        QString lista;
    };
    const Caso casos[] = {
        {QString(), false, false, false, false, {}},
        {QStringLiteral("<ReadOnly>"), true, false, false, false, {}},
        {QStringLiteral("x<Entidade>"), false, true, false, false, {}},
        {QStringLiteral("<Obrigatorio>"), false, false, true, false, {}},
        {QStringLiteral("<Nome>"), false, false, true, true, {}},
        {QStringLiteral("<Lista de Botão>"), false, false, false, false, QStringLiteral("Botão")},
        {QStringLiteral("<Lista de Parâmetro>"), false, false, false, false, QStringLiteral("Parâmetro")},
        // only at the start
        {QStringLiteral(" <Lista de Botão>"), false, false, false, false, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marcador.toStdString());
        const TMarcadores m = LerMarcadores(c.marcador);
        EXPECT_EQ(m.SomenteLeitura, c.somenteLeitura);
        EXPECT_EQ(m.Entidade, c.entidade);
        EXPECT_EQ(m.Obrigatorio, c.obrigatorio);
        EXPECT_EQ(m.Nome, c.nome);
        EXPECT_EQ(m.Lista, c.lista);
    }
}

// The answer is the refusal to show, opened by the parameter's caption, or an empty text when the
// value is accepted.
TEST(ListaDeParametros, ValoresRecusados)
{
    // These characters carry the structure of the stored text: "|" parts rows, "~" parts columns
    // and quotes enclose an entry. Inside a plain value they would be read as separators.
    const QString barras = QStringLiteral("Legenda não pode conter o caracter '|' nem o '~'");
    const QString branco = QStringLiteral("Legenda não pode ficar em branco");
    const QString aspas = QStringLiteral("Legenda não pode conter aspas");
    struct Caso {
        QString marcador, texto, recusa;
    };
    // Blanks alone count as no value where one is required, but an unmarked or read-only parameter
    // may stay empty. A required name that is filled in is still checked for separators, as "a~"
    // shows.
    const Caso casos[] = {
        {QString(), QStringLiteral("Sair já"), {}},
        {QString(), QString(), {}},
        {QString(), QStringLiteral("a|b"), barras},
        {QString(), QStringLiteral("a~b"), barras},
        {QStringLiteral("<Nome>"), QStringLiteral("a~"), barras},
        // a nested value is its bars and tildes
        {QStringLiteral("<Lista de Botão>"), QStringLiteral("a~b|c~d"), {}},
        {QString(), QStringLiteral("diz \"sim\""), aspas},
        {QStringLiteral("<Obrigatorio>"), QStringLiteral("   "), branco},
        {QStringLiteral("<Nome>"), QString(), branco},
        {QStringLiteral("<Nome>"), QStringLiteral("Meu nome"), {}},
        {QStringLiteral("<ReadOnly>"), QString(), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.marcador + u'/' + c.texto).toStdString());
        EXPECT_EQ(RecusaDoValorDeParametro(QStringLiteral("Legenda"), c.marcador, c.texto), c.recusa);
    }
}

// The texts match the template's lines by position, one for each line. Omitting drops a line whose
// text is blank or equals its first choice; otherwise every line is written, even as "Tipo=".
TEST(ListaDeParametros, OModeloDaARespostaEOmiteOsPadroes)
{
    // Nome has no choices and so no default; for Tipo the first choice, Pré-analisar, is the
    // default.
    const TModeloDeParametros sql = ModeloDaLista({{QStringLiteral("Nome=<Nome>"), {}},
                                            {QStringLiteral("Tipo="), QStringLiteral("Pré-analisar,Pós-analisar,Vista")}});
    struct Caso {
        QStringList textos;
        bool omitir;
        QString lista;
    };
    // With omission on, Pré-analisar vanishes from the result while Vista stays. The third row
    // also shows that blanks around a text are trimmed before it is written.
    const Caso casos[] = {
        {{QStringLiteral("Minha"), QStringLiteral("Pré-analisar")}, true, QStringLiteral("Nome=Minha")},
        {{QStringLiteral("Minha"), QStringLiteral("Pré-analisar")}, false, QStringLiteral("Nome=Minha,Tipo=Pré-analisar")},
        {{QStringLiteral(" Minha "), QStringLiteral("Vista")}, true, QStringLiteral("Nome=Minha,Tipo=Vista")},
        {{QString(), QString()}, true, QString()},
        {{QString(), QString()}, false, QStringLiteral("Nome=,Tipo=")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista.toStdString());
        EXPECT_EQ(MontarListaDoModelo(sql, c.textos, c.omitir), c.lista);
    }
    // What starts in each line: the list's value, else the first choice; a name the template
    // lacks has no line and cannot come back.
    const QString entrada = QStringLiteral("nome=Outra,Classe=TAutoEdicao");
    // The list says "nome" and the template "Nome": names are matched without regard to case.
    EXPECT_EQ(ValorInicialDoParametro(sql[0], entrada), QStringLiteral("Outra"));
    EXPECT_EQ(ValorInicialDoParametro(sql[1], entrada), QStringLiteral("Pré-analisar"));
}

// Two formats are nested here: comma text for the list itself, and rows of "|" and "~" inside one
// of its values. Reading must undo writing at both levels, or a list would change each time it is
// opened and saved.
TEST(ListaDeParametros, UmaListaComValorAninhadoVoltaComoFoiGuardada)
{
    // A screen's list: a name with blanks and accents, a value with a comma, a nested value.
    const QStringList entradas = {QStringLiteral("Nome=Pedidos"),
                                  QStringLiteral("Modo de inicialização=Incluir só 1-n"),
                                  QStringLiteral("Legenda=Sair, já"),
                                  QStringLiteral("Parâmetros=Desde~Data~01/01/2024|Valor~Numérico~1,5")};
    const QString texto = MontarCommaText(entradas);
    // Only entries with a blank or a comma are quoted, so Nome=Pedidos stays bare. The comma in
    // 1,5 is enough to quote the whole nested entry.
    EXPECT_EQ(texto, QStringLiteral("Nome=Pedidos,\"Modo de inicialização=Incluir só 1-n\",\"Legenda=Sair, já\","
                                    "\"Parâmetros=Desde~Data~01/01/2024|Valor~Numérico~1,5\""));
    EXPECT_EQ(LerCommaText(texto), entradas);
    const QString aninhado = ObterValorDeParametro(QStringLiteral("Parâmetros"), texto);
    const QStringList linhas = SepararLinhasDeParametros(aninhado);
    ASSERT_EQ(linhas.size(), 2);
    // A separated row is itself comma text, which is why LerCommaText reads its columns. The comma
    // of 1,5 must survive as part of the third column and not open a fourth.
    EXPECT_EQ(LerCommaText(linhas[1]), (QStringList{QStringLiteral("Valor"), QStringLiteral("Numérico"), QStringLiteral("1,5")}));
    EXPECT_EQ(JuntarLinhasDeParametros(linhas), aninhado);

    // A row of three entries keeps three columns, the blank ones as nothing between "~".
    const TModeloDeParametros parametro = ModeloDaLista({{QStringLiteral("Nome=<Nome>"), {}},
                                                  {QStringLiteral("Tipo="), QStringLiteral("Numérico,Caracter,Data")},
                                                  {QStringLiteral("Valor="), {}}});
    // The row keeps only the values, in the order of the list; the names are given up and come
    // back from the template. The final "~" stands for the blank Valor.
    const QString linha = LinhaDaLista(QStringLiteral("Nome=Desde,Tipo=Data,Valor="));
    EXPECT_EQ(JuntarLinhasDeParametros({linha}), QStringLiteral("Desde~Data~"));
    // A row shorter than the template is filled with blanks, not with first choices: Tipo comes
    // back empty and not as Numérico.
    EXPECT_EQ(ListaDaLinha(parametro, QStringLiteral("Desde")), QStringLiteral("Nome=Desde,Tipo=,Valor="));
    EXPECT_EQ(ListaDaLinha(parametro, linha), QStringLiteral("Nome=Desde,Tipo=Data,Valor="));
}

// Edited values replace stored ones by name, and what the edit does not mention stays. The stored
// order and the stored spelling of a name are kept, and new names go to the end.
TEST(ListaDeParametros, MesclarMantemOQueOEditorNaoDiz)
{
    struct Caso {
        const char *nome;
        QString armazenados, editados, resultado;
    };
    // A blank edit cannot erase: "Entidade=" leaves the stored A in place, so removing a parameter
    // takes RetirarParametro, tested below.
    const Caso casos[] = {
        {"a changed value", QStringLiteral("Entidade=A,Classe=TAutoEdicao"), QStringLiteral("Entidade=B"),
         QStringLiteral("Entidade=B,Classe=TAutoEdicao")},
        {"a blank keeps the stored", QStringLiteral("Entidade=A,Versao=1"), QStringLiteral("Entidade="),
         QStringLiteral("Entidade=A,Versao=1")},
        {"a new name is added", QStringLiteral("Versao=1"), QStringLiteral("\"Modo de inicialização=Rascunho\""),
         QStringLiteral("Versao=1,\"Modo de inicialização=Rascunho\"")},
        {"names ignore case", QStringLiteral("entidade=A"), QStringLiteral("Entidade=B"), QStringLiteral("entidade=B")},
        {"nothing stored", QString(), QStringLiteral("Entidade=B"), QStringLiteral("Entidade=B")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(MesclarParametros(c.armazenados, c.editados), c.resultado);
    }
    QString nome;
    // Returns the list without the entry and hands the removed value out through the pointer; the
    // name is matched ignoring case.
    EXPECT_EQ(RetirarParametro(QStringLiteral("Nome=X,Tipo=Vista"), QStringLiteral("nome"), &nome), QStringLiteral("Tipo=Vista"));
    EXPECT_EQ(nome, QStringLiteral("X"));
    // The variable still holds X from the call above, so finding it empty afterwards proves that a
    // missing name clears it. The list itself comes back unchanged.
    EXPECT_EQ(RetirarParametro(QStringLiteral("Tipo=Vista"), QStringLiteral("Nome"), &nome), QStringLiteral("Tipo=Vista"));
    EXPECT_TRUE(nome.isEmpty());
}

}
