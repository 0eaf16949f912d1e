// The fields frame: a table's fields in a grid by their order, a new one after the last, a
// double click to edit and "Remover..." taking only the definition (never the column); the
// frame inside the table editor.
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/EdicaoTabagr.h"
#include "Repositorio/custom/FrameCamposAgregados.h"
#include "JanelasDeTeste.h"

#include "platform/db/Catalog.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

namespace {

using testes_custom::Contar;
using testes_custom::Executar;
using testes_custom::Numero;

// Exercises the fields frame by calling its click handlers directly, while a ScopedModalRunner
// plays the operator in each dialog they open. Iniciar ties the frame to a table and fills the
// grid; after that the handlers work on the current row and the grid is read back through Coluna.
// Each change is checked both in the grid and in the database, where the CampoAgr definition and
// the real column are looked at separately. SetUp must register the customization and create the
// Frente tables first, as the tests rely on their fields.
class CamposDaTabela : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        testes_custom::CriarTabelasDaFrente();
    }
    // Reads one grid column from top to bottom. Each cell read must hold an item, since the
    // pointer is used unchecked.
    static QStringList Coluna(const QTableWidget *grid, int coluna)
    {
        QStringList textos;
        for (int i = 0; i < grid->rowCount(); ++i)
            textos << grid->item(i, coluna)->text();
        return textos;
    }
    static bool TemColuna(const QString &tabela, const QString &coluna)
    {
        // An unknown table gives an empty column list to loop over, so the answer is false instead
        // of a null dereference.
        const auto info = ModuloDados->Empresa.catalog().table(tabela);
        for (const auto &c : info ? info->columns : decltype(info->columns){})
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

TEST_F(CamposDaTabela, OGridMostraOsCamposPorOrdemEIncluiDepoisDoUltimo)
{
    TFrameCamposAgregados frame(nullptr);
    EXPECT_FALSE(frame.lblNovoCampo->isEnabled()) << "not started yet";
    frame.Iniciar(QStringLiteral("Frente"), true, QStringLiteral("Frentes"));
    QStringList titulos;
    for (int c = 0; c < frame.grdCampoAgr->columnCount(); ++c)
        titulos << frame.grdCampoAgr->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Ordem", "Legenda", "Nome técnico", "Tipo", "Tamanho", "Decimais", "Descrição",
                                    "Valores assumidos", "Comando de consulta", "Máscara"}));
    // Column numbers follow the headings above: 1 is the caption, 2 the technical name and 3 the
    // type.
    EXPECT_EQ(Coluna(frame.grdCampoAgr, 2), (QStringList{"Nome", "Valor"}));
    EXPECT_EQ(Coluna(frame.grdCampoAgr, 1), (QStringList{"Nome", "Valor previsto"}));
    EXPECT_EQ(Coluna(frame.grdCampoAgr, 3), (QStringList{"C", "N"}));
    EXPECT_TRUE(frame.lblNovoCampo->isEnabled());

    // The new field comes after the last one's order, typed as the operator would.
    int ordem = -1;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *janela = qobject_cast<TEdicaoCampoAgr *>(w);
        if (!janela)
            return 0;
        // The order is read before anything is typed, so it is the value the dialog itself
        // proposed.
        ordem = janela->edtOrdem->value();
        // Only the description is typed; the technical name comes from it, "Prazo de entrega"
        // giving PrazoDeEntrega.
        janela->edtDescricao->setText(QStringLiteral("Prazo de entrega"));
        return janela->Gravar() ? 1 : 0;
    });
    // The first row is made current so that the check after the insert can tell a kept position
    // from a jump to the new field.
    frame.grdCampoAgr->setCurrentCell(0, 0);
    frame.lblNovoCampoClick();
    EXPECT_EQ(ordem, 12);
    EXPECT_EQ(Coluna(frame.grdCampoAgr, 2), (QStringList{"Nome", "Valor", "PrazoDeEntrega"}));
    EXPECT_EQ(frame.CampoAtual(), QStringLiteral("Nome")) << "the refresh keeps the position";
    EXPECT_TRUE(TemColuna(QStringLiteral("Frente"), QStringLiteral("PrazoDeEntrega")));
    EXPECT_TRUE(frame.Alterado());

    // A table without fields starts at 10.
    frame.Iniciar(QStringLiteral("Endereco"), true, QString());
    // The rows are deleted behind the frame's back, so AtualizarCampos has to read them again
    // before the grid shows none.
    Executar(QStringLiteral("delete from CampoAgr where Tabela='Endereco'"));
    frame.AtualizarCampos(false);
    EXPECT_EQ(frame.grdCampoAgr->rowCount(), 0);
    // The same runner answers this dialog too and overwrites ordem, so the 12 from before cannot
    // satisfy the next check.
    frame.lblNovoCampoClick();
    EXPECT_EQ(ordem, 10);

    // Without new fields allowed, or before the table exists, none is offered.
    frame.Iniciar(QStringLiteral("Frente"), false, QString());
    EXPECT_FALSE(frame.lblNovoCampo->isEnabled());
    // An empty name also has to clear the Frente rows that the previous Iniciar loaded.
    frame.Iniciar(QString(), true, QString());
    EXPECT_FALSE(frame.lblNovoCampo->isEnabled());
    EXPECT_EQ(frame.grdCampoAgr->rowCount(), 0);
}

TEST_F(CamposDaTabela, DuploCliqueEditaERemoverTiraSoADefinicao)
{
    TFrameCamposAgregados frame(nullptr);
    frame.Iniciar(QStringLiteral("Frente"), true, QStringLiteral("Frentes"));
    frame.grdCampoAgr->setCurrentCell(1, 0);
    QString titulo;
    // The runner holds acao by reference, so each step assigns its own action before the click
    // that opens the dialog.
    std::function<int(TEdicaoCampoAgr &)> acao;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *janela = qobject_cast<TEdicaoCampoAgr *>(w);
        if (!janela)
            return 0;
        titulo = janela->windowTitle();
        return acao(*janela);
    });
    acao = [](TEdicaoCampoAgr &j) {
        j.edtTitulo->setText(QStringLiteral("Valor orçado"));
        return j.Gravar() ? 1 : 0;
    };
    frame.grdCampoAgrDblClick();
    // The title joins the caption and the name given to Iniciar: Frentes, then [Frente].
    EXPECT_EQ(titulo, QStringLiteral("Edição de campo para Frentes [Frente]"));
    EXPECT_EQ(Coluna(frame.grdCampoAgr, 1), (QStringList{"Nome", "Valor orçado"}));
    // Valor is still current after the refresh, and the removal below relies on that, as it
    // selects no row of its own.
    EXPECT_EQ(frame.CampoAtual(), QStringLiteral("Valor"));

    // The remove mode shows the field read-only; "Excluir" takes its row, the column and its
    // data stay.
    Executar(QStringLiteral("insert into Frente (Nome, Valor) values ('A', 12.5)"));
    acao = [](TEdicaoCampoAgr &j) {
        EXPECT_EQ(j.btnOk->text(), QStringLiteral("Excluir"));
        EXPECT_TRUE(j.edtTitulo->isReadOnly());
        EXPECT_TRUE(j.edtTamanho->isReadOnly());
        EXPECT_FALSE(j.cbxTipo->isEnabled());
        EXPECT_TRUE(j.btnValoresAssumidos->isHidden());
        EXPECT_FALSE(j.edtLookupQuery->isReadOnly()) << "the queries stay readable and selectable";
        // In this mode the same Gravar deletes the definition instead of storing it.
        return j.Gravar() ? 1 : 0;
    };
    frame.ipmRemoverClick();
    EXPECT_EQ(titulo, QStringLiteral("Remover campo para Frentes [Frente]"));
    EXPECT_EQ(Coluna(frame.grdCampoAgr, 2), QStringList{"Nome"});
    EXPECT_EQ(Contar(QStringLiteral("CampoAgr where Tabela='Frente'")), 1);
    EXPECT_TRUE(TemColuna(QStringLiteral("Frente"), QStringLiteral("Valor")));
    // The 12.5 inserted before the removal is still found, so the column kept its data as well as
    // its place in the table.
    EXPECT_EQ(Contar(QStringLiteral("Frente where Valor=12.5")), 1);

    // A field a procedure takes as a parameter stays.
    Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Tabela) values ('CalculoEmFrente', 'Pascal', 'Cálculo', 'Frente')"));
    // The parameter needs the id of the procedure inserted just above, which is read back as the
    // highest one.
    Executar(QStringLiteral("insert into PrgAgrPar (fkPrgAgr, Tabela, Campo, Tipo) values (:Id, 'Frente', 'Nome', 'Entrada')"),
             {{QStringLiteral("Id"), Numero(QStringLiteral("select max(idPrgAgr) from PrgAgr"))}});
    frame.grdCampoAgr->setCurrentCell(0, 0);
    // Earlier messages are dropped so that the list compared below holds only what this click
    // shows.
    presenter.shown.clear();
    frame.ipmRemoverClick();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("O campo 'Nome' é parâmetro de procedimentos da entidade: "
                                                            "desvincule-o antes de removê-lo")});
    EXPECT_EQ(Contar(QStringLiteral("CampoAgr where Tabela='Frente'")), 1);

    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    // Nome is still a procedure's parameter here, yet the administrator message is the one
    // expected: the operator is checked before the field's links, and in the call itself, not just
    // in the frame.
    EXPECT_EQ(testes_custom::MensagemDe([] { RemoverCampoAgregado(QStringLiteral("Frente"), QStringLiteral("Nome")); }),
              QStringLiteral("Somente um administrador pode usar a customização de entidades"));
    ModuloDados->UsuarioOperador = operador;
}

TEST_F(CamposDaTabela, OEditorDaTabelaTrazSeusCamposEOsGuardaMesmoCancelado)
{
    {
        // The name is given but no such table exists yet, so having a name is not enough to enable
        // new fields.
        TEdicaoTabagr nova(nullptr, QStringLiteral("Nova"), QString());
        EXPECT_FALSE(nova.frmCampos->lblNovoCampo->isEnabled()) << "a field needs its table made first";
    }
    bool cancelou = false;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        // One runner serves two nested dialogs. The click below opens the field editor while the
        // table editor is still being answered, so this function is entered again and takes the
        // second branch before the first one returns.
        if (auto *tabela = qobject_cast<TEdicaoTabagr *>(w)) {
            EXPECT_EQ(Coluna(tabela->frmCampos->grdCampoAgr, 2), (QStringList{"Nome", "Valor"}));
            tabela->frmCampos->lblNovoCampoClick();
            // Two fields plus the new one: the grid is already refreshed when the click returns.
            EXPECT_EQ(tabela->frmCampos->grdCampoAgr->rowCount(), 3);
            cancelou = true;
            // Zero cancels the table editor, but the field was stored by its own dialog, so the
            // call below must still report a change.
            return 0;
        }
        if (auto *campo = qobject_cast<TEdicaoCampoAgr *>(w)) {
            campo->edtDescricao->setText(QStringLiteral("Responsável"));
            return campo->Gravar() ? 1 : 0;
        }
        return 0;
    });
    EXPECT_TRUE(EditarTabelaAgregadaExistente(QStringLiteral("Frente"))) << "the field was stored";
    EXPECT_TRUE(cancelou);
    // The stored name lost its accent: "Responsável" was typed and Responsavel is the column's
    // name.
    EXPECT_EQ(Contar(QStringLiteral("CampoAgr where Tabela='Frente' and Nome='Responsavel' and Ordem=12")), 1);
}

}
