// The filter dialog writes the search text that MontarFiltroSQL turns into conditions; what
// the operator types reaches the database only as literals the builder made safe.
#include "FixtureFornecedores.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/forms/consulta/Consulta.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class Filtro : public Fornecedores {
protected:
    void SetUp() override
    {
        Fornecedores::SetUp();
        lista.setConnection(&ModuloDados->Empresa);
        lista.setSql(QStringLiteral("select Codigo, Nome, Cidade, Limite from Fornecedor"));
        lista.open();
    }
    int linhaDe(TFiltroEdicao &d, const QString &rotulo)
    {
        for (int i = 0; i < d.NumeroDeLinhas(); ++i)
            if (d.Rotulo(i) == rotulo)
                return i;
        ADD_FAILURE() << rotulo.toStdString();
        return -1;
    }
    db::Dataset lista{QStringLiteral("qryLista")};
};

TEST_F(Filtro, TextoDoDialogoViraCondicaoQueSoLeValores)
{
    struct Caso {
        QList<std::pair<QString, QString>> digitado;
        QString texto;
        QStringList codigos;
    };
    const std::vector<Caso> casos{
        {{{"Nome", "D'%"}}, "Nome: D'%", {"2", "5"}},
        {{{"Nome", "   "}, {"Cidade", "Betim"}}, "Cidade: Betim", {"3"}},
        {{{"Codigo", "1;3"}, {"Nome", "agata"}}, "Codigo: 1;3\nNome: agata", {"3"}},
        {{{"Cidade", "  Caeté"}}, "Cidade:   Caeté", {"6"}},
        {{{"Nome", "x'); DELETE FROM Fornecedor; --"}}, "Nome: x'); DELETE FROM Fornecedor; --", {}},
        {{{"Nome", "' OR ''='"}}, "Nome: ' OR ''='", {}},
        {{}, "", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const Caso &c : casos) {
        QString texto = QStringLiteral("anterior");
        TFiltroEdicao d(nullptr, nullptr, texto, lista);
        ASSERT_EQ(d.NumeroDeLinhas(), 4);
        for (const auto &[rotulo, valor] : c.digitado)
            d.DefinirValor(linhaDe(d, rotulo), valor);
        d.btnOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(texto, c.texto);
        const QString condicao = MontarFiltroSQL(texto, lista);
        const QString sql = condicao.isEmpty() ? lista.sqlText() : TConsulta::AplicarCondicao(lista.sqlText(), condicao);
        EXPECT_EQ(consultar(sql), c.codigos) << c.texto.toStdString() << "\n" << sql.toStdString();
    }
    EXPECT_EQ(consultar(QStringLiteral("select count(*) from Fornecedor")), QStringList{"6"});

    // A word that is no number of a numeric field never reaches the statement.
    QString texto;
    TFiltroEdicao d(nullptr, nullptr, texto, lista);
    d.DefinirValor(linhaDe(d, "Codigo"), QStringLiteral("1 or 1=1"));
    d.btnOK->click();
    EXPECT_THROW(MontarFiltroSQL(texto, lista), EErro);
}

TEST_F(Filtro, AbreComOTextoAnteriorSemDescricaoELimpa)
{
    QString texto = QStringLiteral("Nome: Ze - Zé Pereira\r\nInexistente: 5\nCidade: Betim\nsem dois pontos");
    TFiltroEdicao d(nullptr, nullptr, texto, lista);
    EXPECT_EQ(d.Valor(linhaDe(d, "Nome")), QStringLiteral("Ze"));
    EXPECT_EQ(d.Valor(linhaDe(d, "Cidade")), QStringLiteral("Betim"));
    EXPECT_EQ(d.Valor(linhaDe(d, "Codigo")), QString());
    EXPECT_EQ(d.ObterValorDoFiltro(QStringLiteral("Inexistente")), QStringLiteral("5"));
    EXPECT_EQ(d.ObterValorDoFiltro(QStringLiteral("Cidad")), QString());
    // An unknown label is dropped when the text is written back.
    d.btnOK->click();
    EXPECT_EQ(texto, QStringLiteral("Nome: Ze\nCidade: Betim"));

    QString outro = texto;
    TFiltroEdicao limpo(nullptr, nullptr, outro, lista);
    limpo.btnLimpar->click();
    EXPECT_EQ(limpo.Valor(linhaDe(limpo, "Nome")), QString());
    limpo.btnOK->click();
    EXPECT_EQ(outro, QString());
}

TEST_F(Filtro, EnterNoEditorConfirmaEscCancela)
{
    for (const bool confirmar : {true, false}) {
        QString texto = QStringLiteral("Cidade: Betim");
        TFiltroEdicao d(nullptr, nullptr, texto, lista);
        d.show();
        QApplication::setActiveWindow(&d);
        const int linha = linhaDe(d, "Nome");
        d.mtzFiltro->setCurrentCell(linha, 1);
        if (QApplication::focusWidget() == d.mtzFiltro)
            d.mtzFiltro->edit(d.mtzFiltro->model()->index(linha, 1));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != d.mtzFiltro) << "no cell editor";
        QTest::keyClicks(editor, QStringLiteral("Bra%"));
        QTest::keyClick(editor, confirmar ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(d.result(), confirmar ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(texto, confirmar ? QStringLiteral("Nome: Bra%\nCidade: Betim") : QStringLiteral("Cidade: Betim"));
    }
}

TEST_F(Filtro, EditarFiltroTrocaOMarcadorPorTextoVazio)
{
    struct Caso {
        QString valorDoNome;   // typed in the dialog; null: cancelled
        QString antes, depois;
        bool confirmado;
    };
    const std::vector<Caso> casos{
        {"", SemFiltroDefinido, SemFiltroDefinido, true},
        {"Ag%", SemFiltroDefinido, "Nome: Ag%", true},
        {"", "Nome: Ag%", SemFiltroDefinido, true},
        {QString(), "Nome: Ag%", "Nome: Ag%", false},
    };
    for (const Caso &c : casos) {
        QStringList vistos;
        ui::ScopedModalRunner corredor([&](QWidget *w) {
            auto *d = qobject_cast<TFiltroEdicao *>(w);
            EXPECT_TRUE(d);
            if (!d)
                return 0;
            vistos << d->Valor(1);
            if (c.valorDoNome.isNull()) {
                d->btnCancelar->click();
            } else {
                d->DefinirValor(1, c.valorDoNome);
                d->btnOK->click();
            }
            return d->result();
        });
        QString texto = c.antes;
        EXPECT_EQ(EditarFiltro(texto, lista), c.confirmado);
        EXPECT_EQ(texto, c.depois);
        // The placeholder is never offered as a value.
        EXPECT_EQ(vistos, QStringList{c.antes.startsWith(SemFiltroDefinido) ? QString() : QStringLiteral("Ag%")});
    }
}

TEST_F(Filtro, PesquisaDeValoresAssumidosAcrescentaComPontoEVirgula)
{
    const QStringList extras{QStringLiteral("PEMPRESA.ArmazenarImagensEmDisco")};
    QString texto;
    TFiltroEdicao d(nullptr, &extras, texto, lista);
    ASSERT_EQ(d.NumeroDeLinhas(), 5);
    EXPECT_EQ(d.Rotulo(4), QStringLiteral("Armazenar imagens em disco"));

    QStringList oferecidos;
    QStringList escolhas{QStringLiteral("N"), QStringLiteral("S")};
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>(QStringLiteral("lstItens"));
        EXPECT_TRUE(lista);
        if (!lista)
            return 0;
        for (int i = 0; i < lista->count(); ++i)
            oferecidos << lista->item(i)->text();
        lista->setCurrentItem(lista->findItems(escolhas.takeFirst(), Qt::MatchExactly).value(0));
        return int(QDialog::Accepted);
    });
    d.mtzFiltro->setCurrentCell(4, 1);
    d.PesquisarCampo();
    d.PesquisarCampo();
    EXPECT_EQ(d.Valor(4), QStringLiteral("N;S"));
    EXPECT_EQ(oferecidos, (QStringList{"S", "N", "S", "N"}));

    // A field with no related table and no list has no search.
    d.mtzFiltro->setCurrentCell(1, 1);
    d.PesquisarCampo();
    EXPECT_EQ(presenter.texts().value(presenter.texts().size() - 1),
              QStringLiteral("Não há pesquisa disponível para este campo"));
    EXPECT_EQ(d.Valor(1), QString());
}

TEST_F(Filtro, RegistradoNoBotaoFiltrarDaConsulta)
{
    const auto antes = DefinirDialogoDeFiltro({});
    RegistrarFiltroEdicao();
    ui::ScopedModalRunner corredor([](QWidget *w) {
        auto *d = qobject_cast<TFiltroEdicao *>(w);
        EXPECT_TRUE(d);
        if (!d)
            return 0;
        d->DefinirValor(2, QStringLiteral("Be%"));   // Cidade
        d->btnOK->click();
        return d->result();
    });
    TConsultaTabela j(nullptr, true, comando, QStringLiteral("Fornecedores filtrados"));
    ASSERT_TRUE(j.btnFiltrar->isEnabled());
    j.btnFiltrar->click();
    EXPECT_EQ(j.TextoDoFiltro, QStringLiteral("Cidade: Be%"));
    EXPECT_EQ(codigos(*j.ptrPesquisa), (QStringList{"3", "4"})) << presenter.texts().join(u'\n').toStdString();
    DefinirDialogoDeFiltro(antes);
}

TEST_F(Filtro, ColunasCabemNoDialogoComOsRotulosVisiveis)
{
    QString texto = QStringLiteral("Nome: agata");
    TFiltroEdicao d(nullptr, nullptr, texto, lista);
    d.show();
    (void)QTest::qWaitForWindowExposed(&d);
    QTableWidget *grade = d.mtzFiltro;
    // Editing a value, as the dialog opens, must not scroll the labels away.
    grade->setCurrentCell(0, 1);
    grade->editItem(grade->item(0, 1));
    QApplication::processEvents();
    const int largura = grade->viewport()->width();
    EXPECT_EQ(grade->columnViewportPosition(0), 0) << "the label column starts in view";
    EXPECT_LE(grade->columnViewportPosition(1) + grade->columnWidth(1), largura) << "the value column fits";
    EXPECT_GE(grade->columnWidth(1), largura / 3);
    const QFontMetrics medida(grade->font());
    for (int i = 0; i < grade->rowCount(); ++i) {
        EXPECT_LE(medida.horizontalAdvance(grade->item(i, 0)->text()), grade->columnWidth(0)) << i;
    }
}

}
