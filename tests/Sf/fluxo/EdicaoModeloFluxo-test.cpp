// The cash-flow model editor on a real company: a new model numbered by the database with its
// lines, the lines read back in their order, a line deleted and the model deleted with its lines;
// and the split of a line's combination into its signed patterns.
#include "Sf/fluxo/EdicaoModeloFluxo.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace modelo_fluxo_teste {

using sf::ItemDaCombinacao;

TEST(CombinacaoDoModelo, ItensComSinalEPadrao)
{
    struct Caso {
        const char *combinacao;
        std::vector<ItemDaCombinacao> itens;
    } casos[] = {
        {"+1.01%,+1.02%,-1.01.005", {{1, "1.01%"}, {1, "1.02%"}, {-1, "1.01.005"}}},
        // blanks after the commas split the same way
        {"+1.01%, -1.02%", {{1, "1.01%"}, {-1, "1.02%"}}},
        {"+1.01% -1.02%", {{1, "1.01%"}, {-1, "1.02%"}}},
        // a quoted item keeps its comma and blank; the quotes go
        {"\"+1,0 1%\",-2", {{1, "1,0 1%"}, {-1, "2"}}},
        // an item without a sign means nothing and is left out
        {"1.01%,+2%,*3", {{1, "2%"}}},
        {"", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::ItensDaCombinacao(QString::fromUtf8(c.combinacao)), c.itens) << c.combinacao;
}

class ModelosDoFluxoNoBanco : public ModuloConectado {
protected:
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static QString Gravar(TEdicaoModeloFluxo &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    static void Linha(TEdicaoModeloFluxo &e, int ordem, const char *titulo, const char *combinacao, const char *tipo,
                      const char *totalizador)
    {
        e.qryItens.append();
        e.qryItens.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        e.qryItens.fieldByName(QString::fromUtf8("Título")).setValue(QString::fromUtf8(titulo));
        e.qryItens.fieldByName(QString::fromUtf8("Combinação")).setValue(QString::fromUtf8(combinacao));
        e.qryItens.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8(tipo));
        e.qryItens.fieldByName(QStringLiteral("Totalizador")).setValue(QString::fromUtf8(totalizador));
        e.qryItens.post();
    }
    static QStringList Titulos(db::Dataset &d)
    {
        QStringList t;
        for (d.first(); !d.eof(); d.next())
            t << d.fieldByName(QString::fromUtf8("Título")).asString();
        return t;
    }
    ui::RecordingPresenter presenter;
};

// The window as the reports' lookups and the menu open it: its caption, its key, its five
// columns and the two drop-down lists.
TEST_F(ModelosDoFluxoNoBanco, JanelaEColunas)
{
    if (!ModuloDados)
        return;
    TEdicaoModeloFluxo e;
    EXPECT_EQ(e.objectName(), QStringLiteral("EdicaoModeloFluxo"));
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Edição modelo de fluxo de caixa agrupável"));
    EXPECT_EQ(e.edtNumero->ModoNumeracao, TModoNumeracao::mnAutoInc);
    EXPECT_EQ(e.edtNumero->SearchField, QString::fromUtf8("Número"));
    QStringList colunas;
    for (const QString &s : e.wwDBGrid1->selected())
        colunas << s.section(u'\t', 0, 1);
    EXPECT_EQ(colunas, (QStringList{QStringLiteral("Ordem\t10"), QString::fromUtf8("Título\t21"), QString::fromUtf8("Combinação\t44"),
                                    QStringLiteral("Tipo\t10"), QStringLiteral("Totalizador\t8")}));
    EXPECT_FALSE(e.wwDBGrid1->titleButtons());
    EXPECT_EQ(e.cbxTipo->Itens(), (QStringList{QStringLiteral("Receita"), QStringLiteral("Despesa")}));
    EXPECT_EQ(e.cbxTotalizador->Itens(), (QStringList{QString::fromUtf8("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(e.wwDBGrid1->ControleDaColuna(3).controle, QStringLiteral("cbxTipo"));
    EXPECT_EQ(e.wwDBGrid1->ControleDaColuna(4).controle, QStringLiteral("cbxTotalizador"));
}

// Two models saved with their lines: the database numbers each model and each line, every line
// takes its model's number, and the lines read back by their order whatever order they were
// typed in; one line deleted, then the whole model with its lines, the other model untouched.
TEST_F(ModelosDoFluxoNoBanco, ModeloGravadoComAsLinhasEExcluido)
{
    if (!ModuloDados)
        return;
    TEdicaoModeloFluxo e;
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Gerencial"));
    Linha(e, 30, "Resultado", "+1%,+2%", "Receita", "Sim");
    Linha(e, 10, "Vendas", "+1.01%, +1.02%, -1.01.005", "Receita", "Não");
    Linha(e, 20, "Pessoal", "+2.01%", "Despesa", "Não");
    QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    const int gerencial = Valor(QString::fromUtf8("select \"Número\" from ModeloFluxo where \"Descrição\" = 'Gerencial'")).toInt();
    EXPECT_GT(gerencial, 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxoItens where \"Número\" = %1").arg(gerencial)).toInt(), 3);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(distinct ID) from ModeloFluxoItens where \"Número\" = %1").arg(gerencial)).toInt(), 3);
    EXPECT_EQ(Valor(QString::fromUtf8("select \"Combinação\" from ModeloFluxoItens where Ordem = 10")).toString(),
              QStringLiteral("+1.01%, +1.02%, -1.01.005"))
        << "stored as typed";

    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Caixa"));
    Linha(e, 1, "Entradas", "+1%", "Receita", "Não");
    m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    const int caixa = Valor(QString::fromUtf8("select \"Número\" from ModeloFluxo where \"Descrição\" = 'Caixa'")).toInt();
    EXPECT_EQ(caixa, gerencial + 1);

    // loaded by its number: its lines only, in their order
    e.edtNumero->setText(QString::number(gerencial));
    e.edtNumero->BuscarRegistro();
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).asString(), QStringLiteral("Gerencial"));
    EXPECT_EQ(Titulos(e.qryItens), (QStringList{QStringLiteral("Vendas"), QStringLiteral("Pessoal"), QStringLiteral("Resultado")}));

    ASSERT_TRUE(e.qryItens.locate(QString::fromUtf8("Título"), QStringLiteral("Pessoal")));
    e.qryItens.remove();
    m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxoItens where \"Número\" = %1").arg(gerencial)).toInt(), 2);

    presenter.answers = {ui::ModalResult::Yes};
    e.btnExcluir->click();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxo where \"Número\" = %1").arg(gerencial)).toInt(), 0)
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxoItens where \"Número\" = %1").arg(gerencial)).toInt(), 0);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ModeloFluxoItens where \"Número\" = %1").arg(caixa)).toInt(), 1);
}

}
