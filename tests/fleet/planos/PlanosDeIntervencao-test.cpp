// Intervention plans, their selection and copy, the intervention types and maintenance sequences
// and the model editor, on a real company database (SQLite, and PostgreSQL in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "fleet/compartimentos/ModeloEstrutura.h"
#include "fleet/intervencoes/EdicaoIntMan.h"
#include "fleet/modelos/ConsultaModeloEquipamento.h"
#include "fleet/modelos/EdicaoModeloDeEquipamento.h"
#include "fleet/planos/PlanoIntervencao.h"
#include "fleet/planos/PlanoIntervencaoSelecao.h"
#include "fleet/planos/ResumoDoPlano.h"
#include "platform/report/TextExporter.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the plan, type, sequence and model windows against a company database and compares what
// they show with what SQL reads back. SetUp stores a small catalogue of models, services, types
// and intervals, and PlanoBasicoDoCat adds a full plan for the tests that need one, leaving its
// row ids in members. Dialogs are answered by a modal runner and message boxes by the answers
// queued in the presenter, so both must be prepared before the click or call that opens them.
// Checks by SQL see stored rows, which is how the tests tell pending edits from applied ones.
class PlanosDeIntervencao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The skip comes before the first insert, since Sql and Valor dereference ModuloDados.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // CAT and NOVO are active and follow the 'Hora' sequence; VELHO is inactive and has none.
        // Tests that count or list models depend on these three rows.
        Sql(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora'), "
                              "('NOVO', 'Carregadeira nova', 'S', 'Hora'), ('VELHO', 'Trator antigo', 'N', null)"));
        // These two intervals are what the hours box of a 'Hora' model offers, and sequence tests
        // start their counts from two.
        Sql(QStringLiteral("insert into SeqMan (Nome, Intervalo) values ('Hora', 250), ('Hora', 500)"));
        Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('LB01', 'Troca de óleo', 'Lubrificação'), "
                              "('LB02', 'Filtro', 'Lubrificação'), ('RV01', 'Revisão geral', 'Revisão')"));
        // Type M is the one with Compartimento 'S', and it takes lubrication services. A model
        // therefore needs a suitable compartment before M is offered, while L and R need none.
        Sql(QString::fromUtf8("insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada, TiposDeServiço) values "
                              "('L', 'Lubrificação', 'Lubrificação', 'N', 'N', 'Lubrificação'), "
                              "('M', 'Motor', 'Genérica', 'S', 'S', 'Lubrificação'), ('R', 'Revisão', 'Revisão', 'N', 'S', 'Revisão')"));
        Sql(QString::fromUtf8("insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')"));
        // The engine compartment allows LB01 and not LB02, which is enough to make type M
        // available to a model that has an engine.
        Sql(QStringLiteral("insert into SERVTIPOSUBCONJSM (COMPARTIMENTO, CODSERVICO) values ('MOT', 'LB01')"));
    }
    void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first column of the first row. A query without rows and a null column both come
    // back as a null QVariant, which toInt() turns into 0, so callers that need a real id check
    // that it is above zero.
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The argument is pasted after "from", so it is a table name, optionally followed by its where
    // clause.
    int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // The basic plan of CAT: two lubrication items, the first with a check of the engine's oil
    // and the second joined to it.
    void PlanoBasicoDoCat()
    {
        Sql(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento, Complemento) values ('CAT', 'MOT', 'Diesel')"));
        // Generated keys are read back with max() right after each insert, so the order of insert
        // and read must be kept: another insert into the same table in between would give the
        // wrong id.
        const int compartimento = Valor(QStringLiteral("select max(Id_COMPARTMOD) from COMPARTMOD")).toInt();
        Sql(QStringLiteral("insert into REF (Numref, Ident) values (77, 'Óleo 15W40')"));
        Sql(QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) values (%1, 77, 18)").arg(compartimento));
        componente = Valor(QStringLiteral("select max(ID) from COMPARTMODCP")).toInt();
        // The similar 'XPTO' belongs to the same reference 77 as the component, and the next
        // insert marks it as excluded for that component.
        Sql(QStringLiteral("insert into REFSIM (NUMREF, REFERENCIA) values (77, 'XPTO')"));
        Sql(QStringLiteral("insert into COMPARTMODCPEX (Id_COMPARTMODCP, Id_REFSIM) values (%1, %2)")
                .arg(componente)
                .arg(Valor(QStringLiteral("select max(Id_REFSIM) from REFSIM")).toInt()));
        // The items are stored without PLANO, which is what makes them part of the basic plan.
        // Their ids go to item1 and item2 for the rows that link to them.
        Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS, HORAS_PRIMEIRA) values ('CAT', 'L', 'LB01', 250, 100)"));
        item1 = Valor(QStringLiteral("select max(ID_Item) from ITPLANOINTERVSM")).toInt();
        Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS) values ('CAT', 'L', 'LB02', 500)"));
        item2 = Valor(QStringLiteral("select max(ID_Item) from ITPLANOINTERVSM")).toInt();
        // The check ties item1 to the engine's component, so a copy to another model has to
        // translate both ids.
        Sql(QStringLiteral("insert into ITPLANOINTERVCP (ID_Item, ID_Componente, Obs) values (%1, %2, 'nível')").arg(item1).arg(componente));
        // The direction matters: item2 (LB02) is the owner of the link and item1 (LB01) is the
        // joined item. The copy test looks for the same direction among the new ids.
        Sql(QStringLiteral("insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (%1, %2)").arg(item2).arg(item1));
    }
    // A new header through "Novo...", the dialog answered with the year and the copy box.
    void NovoPlano(TPlanoIntervencaoSelecao &janela, const QString &ano, bool copiar)
    {
        // The runner is alive until this method returns, so it is in place when the click opens
        // the dialog. Any window other than the plan dialog is cancelled.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *d = qobject_cast<TPlanoIntervencaoEdicao *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            // isVisibleTo asks whether the box would show together with its dialog, so the check
            // does not depend on the dialog really being on screen.
            EXPECT_TRUE(d->chkCopiarItens->isVisibleTo(d));
            d->edtAno->setText(ano);
            d->chkCopiarItens->setChecked(copiar);
            return int(ui::ModalResult::Ok);
        });
        janela.btnNovo->click();
    }
    // These stay 0 until PlanoBasicoDoCat fills them, so a test that uses them must call it first.
    int componente = 0, item1 = 0, item2 = 0;
};

// The check box copies the basic plan's items, their checks and joint services into the new
// variant; the basic plan keeps its own, and a header without anything typed is not saved.
TEST_F(PlanosDeIntervencao, VarianteNovaCopiaOPlanoBasico)
{
    PlanoBasicoDoCat();
    TPlanoIntervencao frame;
    frame.CarregarPlano(QStringLiteral("CAT"), 0);
    TPlanoIntervencaoSelecao janela;
    janela.Vincular(&frame);
    // PLANOINTERVMOD is still empty here, so the single row listed is the basic plan, which has no
    // header in that table.
    ASSERT_EQ(janela.qryPlanoIntervMod.recordCount(), 1);
    EXPECT_EQ(janela.qryPlanoIntervMod.fieldByName(QStringLiteral("Complemento")).asString(), QString::fromUtf8("Básico"));
    EXPECT_EQ(janela.qryPlanoIntervMod.fieldByName(QStringLiteral("Itens")).asInteger(), 2);

    // The copy box is ticked but the year is blank: the tick alone must not count as something
    // typed.
    NovoPlano(janela, QString(), true);
    EXPECT_EQ(Contar(QStringLiteral("PLANOINTERVMOD")), 0) << "nothing typed, nothing saved";

    NovoPlano(janela, QStringLiteral("2020"), true);
    const int plano = Valor(QStringLiteral("select NUMERO from PLANOINTERVMOD where MODELO = 'CAT' and Ano = '2020'")).toInt();
    // A missing header would have given 0 through Valor, and 0 stands for the basic plan in
    // CarregarPlano, so the test stops here before using the number.
    ASSERT_GT(plano, 0);
    EXPECT_EQ(janela.qryPlanoIntervMod.fieldByName(QStringLiteral("NUMERO")).asInteger(), plano) << "the list stands on the new header";
    EXPECT_EQ(janela.qryPlanoIntervMod.fieldByName(QStringLiteral("Itens")).asInteger(), 2);
    // Two items without PLANO and two with the new number make four in the table: the copy adds
    // rows and does not move the old ones.
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'CAT' and PLANO is null")), 2);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'CAT' and PLANO = %1 and INTERV = 'L'").arg(plano)), 2);
    // Copied items get ids of their own, so they are found again by the new plan and their
    // service.
    const int novo1 = Valor(QStringLiteral("select ID_Item from ITPLANOINTERVSM where PLANO = %1 and SERVICO = 'LB01'").arg(plano)).toInt();
    const int novo2 = Valor(QStringLiteral("select ID_Item from ITPLANOINTERVSM where PLANO = %1 and SERVICO = 'LB02'").arg(plano)).toInt();
    EXPECT_EQ(Valor(QStringLiteral("select ID_Componente from ITPLANOINTERVCP where ID_Item = %1").arg(novo1)).toInt(), componente)
        << "the same model keeps its component";
    // The link has to be translated as well: the copy of LB02 must point to the copy of LB01 and
    // not to item1, which remains in the basic plan.
    EXPECT_EQ(Valor(QStringLiteral("select ID_ItemAgregado from ITPLANOINTERVAG where ID_Item = %1").arg(novo2)).toInt(), novo1);
    EXPECT_EQ(Contar(QStringLiteral("COMPARTMOD where Modelo = 'CAT'")), 1) << "the structure is not doubled";

    // a new variant without the box starts empty
    NovoPlano(janela, QStringLiteral("2021"), false);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where PLANO = (select NUMERO from PLANOINTERVMOD where Ano = '2021')")), 0);

    // "OK" loads the chosen variant into the frame
    ASSERT_TRUE(janela.qryPlanoIntervMod.locate(QStringLiteral("NUMERO"), plano));
    janela.btnOk->click();
    EXPECT_EQ(frame.Plano(), plano);
    EXPECT_EQ(frame.lblPlano->text(), QStringLiteral("Plano: %1 Ano: 2020").arg(plano));
    EXPECT_EQ(frame.qryItPlanoInterv.recordCount(), 2);
}

// The basic row is chosen, never changed nor deleted; a variant is deleted with its items and
// their rows, in one go, leaving the basic plan as it was.
TEST_F(PlanosDeIntervencao, LinhaBasicaNaoSeAlteraEVarianteSaiComSeusItens)
{
    PlanoBasicoDoCat();
    // The variant has an environment and no year; 'Mina' is the text that the dialog must show
    // when the header is opened for change.
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ambiente) values ('CAT', 'Mina')"));
    const int plano = Valor(QStringLiteral("select max(NUMERO) from PLANOINTERVMOD")).toInt();
    // Source plan 0 is the basic plan, and the last argument is the variant that receives the
    // items. Both model codes are CAT, so this is a copy within one model.
    ASSERT_TRUE(CopiarItensDoPlano(ModuloDados->Empresa, 0, QStringLiteral("CAT"), QStringLiteral("CAT"), plano));
    TPlanoIntervencao frame;
    frame.CarregarPlano(QStringLiteral("CAT"), 0);
    TPlanoIntervencaoSelecao janela;
    janela.Vincular(&frame);
    ASSERT_EQ(janela.qryPlanoIntervMod.recordCount(), 2);
    // The basic plan is the first row and the variant the last, which is why the test moves with
    // first() and last().
    janela.qryPlanoIntervMod.first();
    EXPECT_FALSE(janela.btnAlterar->isEnabled());
    EXPECT_FALSE(janela.btnExcluir->isEnabled());
    // A Yes is queued so that a question, if one were asked, would be answered and the deletion
    // would go on. The unchanged number of messages then shows that nothing was asked.
    const size_t mostrados = presenter.shown.size();
    presenter.answers << ui::ModalResult::Yes;
    // The handler is called directly because click() does nothing on a disabled button, and the
    // handler has to hold the rule by itself.
    janela.btnExcluirClick();
    EXPECT_EQ(presenter.shown.size(), mostrados) << "no question on the basic row";
    // The unused Yes is dropped, so it cannot answer a later question.
    presenter.answers.clear();
    EXPECT_EQ(Contar(QStringLiteral("PLANOINTERVMOD")), 1) << "the basic row deletes nothing";
    janela.qryPlanoIntervMod.last();
    EXPECT_TRUE(janela.btnAlterar->isEnabled());
    EXPECT_TRUE(janela.btnExcluir->isEnabled());

    // "Alterar..." shows no copy box and saves what was changed
    {
        // The enclosing braces end the runner before the deletion below, whose question is
        // answered through the presenter.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *d = qobject_cast<TPlanoIntervencaoEdicao *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            EXPECT_FALSE(d->chkCopiarItens->isVisibleTo(d));
            EXPECT_EQ(d->edtAmbiente->text(), QStringLiteral("Mina"));
            d->edtComplemento->setText(QStringLiteral("Turbo"));
            return int(ui::ModalResult::Ok);
        });
        janela.btnAlterar->click();
    }
    EXPECT_EQ(Valor(QStringLiteral("select Complemento from PLANOINTERVMOD where NUMERO = %1").arg(plano)).toString(), QStringLiteral("Turbo"));

    presenter.answers << ui::ModalResult::Yes;
    janela.btnExcluir->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Você confirma a exclusão deste plano de intervenções ?")));
    EXPECT_EQ(Contar(QStringLiteral("PLANOINTERVMOD")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where PLANO is not null")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where PLANO is null")), 2);
    // Before the deletion there were two checks and two joint rows, one of each per plan. The one
    // left in each table belongs to the basic plan.
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVCP")), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVAG")), 1);
}

// An item's interval is above zero; a new item takes the model, the type and the plan on show
// (no PLANO for the basic plan).
TEST_F(PlanosDeIntervencao, ItemSemIntervaloRecusadoENovoItemDoPlano)
{
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ano) values ('CAT', '2019')"));
    const int variante = Valor(QStringLiteral("select max(NUMERO) from PLANOINTERVMOD")).toInt();
    TPlanoIntervencao frame;
    frame.CarregarPlano(QStringLiteral("CAT"), 0);
    ASSERT_TRUE(frame.qryIntMan.isActive());
    // the engine type needs a compartment allowing its services; the model has none yet
    QStringList tipos;
    // Type M is missing from the expected list because CAT has no engine compartment in this test,
    // as PlanoBasicoDoCat was not called.
    for (frame.qryIntMan.first(); !frame.qryIntMan.eof(); frame.qryIntMan.next())
        tipos << frame.qryIntMan.fieldByName(QStringLiteral("Ordem")).asString();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("L"), QStringLiteral("R")}));
    // The box offers the intervals of the model's own sequence as text: CAT follows 'Hora', which
    // has 250 and 500.
    EXPECT_EQ(frame.cbxHoras->Itens(), (QStringList{QStringLiteral("250"), QStringLiteral("500")}));
    // The current type gives a new item its INTERV, so it is chosen before anything is appended.
    ASSERT_TRUE(frame.qryIntMan.locate(QStringLiteral("Ordem"), QStringLiteral("L")));

    db::Dataset &itens = frame.qryItPlanoInterv;
    // Zero, a negative and a missing interval are three separate ways to fail the rule, and each
    // must be refused at the post.
    for (const QVariant &horas : {QVariant(0), QVariant(-250), QVariant()}) {
        SCOPED_TRACE(horas.toString().toStdString());
        itens.append();
        itens.fieldByName(QStringLiteral("SERVICO")).setValue(QStringLiteral("LB01"));
        itens.fieldByName(QStringLiteral("HORAS")).setValue(horas);
        EXPECT_THROW(itens.post(), std::exception);
        // The refused row is dropped so that the next round starts on a fresh one.
        itens.cancel();
    }
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM")), 0);
    itens.append();
    itens.fieldByName(QStringLiteral("SERVICO")).setValue(QStringLiteral("LB01"));
    itens.fieldByName(QStringLiteral("HORAS")).setValue(250);
    itens.post();
    // Only the service code was typed; its description is filled in from TABSER.
    EXPECT_EQ(itens.fieldByName(QStringLiteral("DescSer")).asString(), QString::fromUtf8("Troca de óleo"));
    // MODELO, INTERV and the null PLANO were not typed in the test, so finding the row by them
    // shows that the frame supplied them.
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'CAT' and INTERV = 'L' and PLANO is null and HORAS = 250")), 1);

    frame.CarregarPlano(QStringLiteral("CAT"), variante);
    // The type is located again after the other plan is loaded, because the next append depends on
    // the current type.
    ASSERT_TRUE(frame.qryIntMan.locate(QStringLiteral("Ordem"), QStringLiteral("L")));
    EXPECT_EQ(frame.qryItPlanoInterv.recordCount(), 0) << "the variant shows only its own items";
    frame.qryItPlanoInterv.append();
    frame.qryItPlanoInterv.fieldByName(QStringLiteral("SERVICO")).setValue(QStringLiteral("LB02"));
    frame.qryItPlanoInterv.fieldByName(QStringLiteral("HORAS")).setValue(500);
    frame.qryItPlanoInterv.post();
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where PLANO = %1 and SERVICO = 'LB02'").arg(variante)), 1);
}

// Another model's plan brings its compartments, components and excluded similars, and the checks
// point at the new components; a joint service reaching outside the source plan stops the copy
// and leaves nothing.
TEST_F(PlanosDeIntervencao, CopiaDeOutroModeloTrazAEstrutura)
{
    PlanoBasicoDoCat();
    // No target plan is given, so the items go to NOVO's basic plan, as the count with a null
    // PLANO confirms below.
    ASSERT_TRUE(CopiarItensDoPlano(ModuloDados->Empresa, 0, QStringLiteral("CAT"), QStringLiteral("NOVO")));
    EXPECT_EQ(Contar(QStringLiteral("COMPARTMOD where Modelo = 'NOVO' and Compartimento = 'MOT' and Complemento = 'Diesel'")), 1);
    // The component has no model column of its own; the model is reached through its compartment
    // row.
    const int novoComponente = Valor(QStringLiteral("select C.ID from COMPARTMODCP C inner join COMPARTMOD M on M.Id_COMPARTMOD = C.Id_COMPARTMOD "
                                                    "where M.Modelo = 'NOVO'"))
                                   .toInt();
    // An id above CAT's component proves a new row, and it also rules out the 0 that a missing one
    // would give.
    ASSERT_GT(novoComponente, componente);
    EXPECT_EQ(Contar(QStringLiteral("COMPARTMODCPEX where Id_COMPARTMODCP = %1").arg(novoComponente)), 1);
    // If the check had kept the old id it would point to CAT's component, so this compares it with
    // the component created for NOVO.
    EXPECT_EQ(Valor(QStringLiteral("select P.ID_Componente from ITPLANOINTERVCP P inner join ITPLANOINTERVSM I on I.ID_Item = P.ID_Item "
                                   "where I.MODELO = 'NOVO'"))
                  .toInt(),
              novoComponente);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'NOVO' and PLANO is null")), 2);

    // a joint service of CAT's basic plan pointing to an item of a variant
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO) values ('CAT')"));
    // The item belongs to the new variant and is the newest row in its table, so the max(ID_Item)
    // below picks it.
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, PLANO, INTERV, SERVICO, HORAS) values ('CAT', %1, 'L', 'LB02', 250)")
            .arg(Valor(QStringLiteral("select max(NUMERO) from PLANOINTERVMOD")).toInt()));
    // item1 is in the basic plan and its joined item is not. A copy of plan 0 generates no
    // counterpart for that item, so the link cannot be translated.
    Sql(QStringLiteral("insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (%1, %2)")
            .arg(item1)
            .arg(Valor(QStringLiteral("select max(ID_Item) from ITPLANOINTERVSM")).toInt()));
    // The total covers items, compartments and components, so that structure left behind by a
    // failed copy would be noticed as well as items.
    const int antes = Contar(QStringLiteral("ITPLANOINTERVSM")) + Contar(QStringLiteral("COMPARTMOD")) + Contar(QStringLiteral("COMPARTMODCP"));
    EXPECT_FALSE(CopiarItensDoPlano(ModuloDados->Empresa, 0, QStringLiteral("CAT"), QStringLiteral("VELHO")));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Vínculo de itens gerados com itens origem está incorreto")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM")) + Contar(QStringLiteral("COMPARTMOD")) + Contar(QStringLiteral("COMPARTMODCP")), antes);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'VELHO'")), 0);
}

// A type that plan items name is not deleted; one nobody uses is, at the apply. A new kind typed
// is offered by the kind's list once posted.
TEST_F(PlanosDeIntervencao, TipoDeIntervencaoEmUsoNaoExcluido)
{
    // This single item is what puts type L in use; R and M stay unused.
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS) values ('CAT', 'L', 'LB01', 250)"));
    TEdicaoIntMan tipos;
    int alteracoes = 0;
    // The counter is later compared with zero and not with an exact number, so the test does not
    // fix how often the editor notifies.
    tipos.AoAlterar = [&] { ++alteracoes; };
    tipos.Carregar();
    ASSERT_EQ(tipos.qryIntMan.recordCount(), 3);
    // The function names the places where the type is used, in words fit for a message, and not
    // the rows themselves.
    EXPECT_EQ(UsosDoTipoDeIntervencao(QStringLiteral("L")), QStringList{QString::fromUtf8("planos de intervenção")});
    ASSERT_TRUE(tipos.qryIntMan.locate(QStringLiteral("Ordem"), QStringLiteral("L")));
    EXPECT_THROW(tipos.qryIntMan.remove(), std::exception);
    // R is not named by any plan item here, so the same call that failed for L is accepted.
    ASSERT_TRUE(tipos.qryIntMan.locate(QStringLiteral("Ordem"), QStringLiteral("R")));
    tipos.qryIntMan.remove();
    tipos.qryIntMan.append();
    tipos.qryIntMan.fieldByName(QStringLiteral("Ordem")).setValue(QStringLiteral("P"));
    tipos.qryIntMan.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Pneus"));
    // 'Borracharia' is a kind that none of the stored types has, so it can reach the kind's list
    // only through this row.
    tipos.qryIntMan.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Borracharia"));
    tipos.qryIntMan.post();
    EXPECT_GT(alteracoes, 0) << "pending edits enable the options' apply";
    // The list already has the new kind although nothing was applied yet: a posted row is enough.
    // The kinds of the stored types stay listed beside it.
    EXPECT_TRUE(tipos.cbxTipo->Itens().contains(QStringLiteral("Borracharia")));
    EXPECT_TRUE(tipos.cbxTipo->Itens().contains(QString::fromUtf8("Genérica")));
    EXPECT_EQ(Contar(QStringLiteral("IntMan where Ordem = 'R'")), 1) << "kept until the apply";
    tipos.Aplicar();
    EXPECT_EQ(Contar(QStringLiteral("IntMan where Ordem = 'R'")), 0);
    // Compartimento was left blank when P was typed, and the stored row has 'N'.
    EXPECT_EQ(Valor(QStringLiteral("select Compartimento from IntMan where Ordem = 'P'")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Contar(QStringLiteral("IntMan where Ordem = 'L'")), 1);
}

// A sequence typed in the name box keeps its intervals and steps while another is shown; the
// apply sends every name's rows, the steps named and numbered.
TEST_F(PlanosDeIntervencao, SequenciasAplicadasComTodosOsNomes)
{
    TEdicaoSeqMan sequencias;
    sequencias.Carregar();
    // 'Hora' is the one name stored, and it is on show right after loading, without being chosen.
    EXPECT_EQ(sequencias.Nome(), QStringLiteral("Hora"));
    EXPECT_EQ(sequencias.grdSeqMan->dataset()->recordCount(), 2);
    sequencias.cbxNome->setEditText(QStringLiteral("Km"));
    // The dataset is taken from the grid after the name is set, so that it is the one shown for
    // 'Km'.
    db::Dataset *intervalos = sequencias.grdSeqMan->dataset();
    ASSERT_NE(intervalos, nullptr);
    EXPECT_EQ(intervalos->recordCount(), 0) << "a new name shows empty grids";
    intervalos->append();
    intervalos->fieldByName(QStringLiteral("Intervalo")).setValue(0);
    // The refused row stays open for editing, so the interval is corrected from 0 to 10000 in the
    // same row and posted again without another append.
    EXPECT_THROW(intervalos->post(), std::exception);
    intervalos->fieldByName(QStringLiteral("Intervalo")).setValue(10000);
    intervalos->post();
    db::Dataset *passos = sequencias.grdSeqManProg->dataset();
    // The steps are 50000 with a sequence of 50000 / 5 = 10000, and 100000 with 20000. Tipo and
    // Ordem are not typed, so the apply must supply the name and the numbers 1 and 2.
    for (int progressao : {50000, 100000}) {
        passos->append();
        passos->fieldByName(QString::fromUtf8("Progressão")).setValue(progressao);
        passos->fieldByName(QStringLiteral("Sequencia")).setValue(progressao / 5);
        passos->post();
    }
    sequencias.cbxNome->setEditText(QStringLiteral("Hora"));
    // The grid is asked for its dataset again, since intervalos was obtained while 'Km' was on
    // show.
    sequencias.grdSeqMan->dataset()->append();
    sequencias.grdSeqMan->dataset()->fieldByName(QStringLiteral("Intervalo")).setValue(1000);
    sequencias.grdSeqMan->dataset()->post();
    EXPECT_EQ(Contar(QStringLiteral("SeqMan")), 2) << "kept until the apply";
    sequencias.Aplicar();
    EXPECT_EQ(Contar(QStringLiteral("SeqMan where Nome = 'Km' and Intervalo = 10000")), 1);
    // 'Hora' ends with 250, 500 and the new 1000. Its rows and those of 'Km' are sent by the same
    // apply, although 'Km' is no longer shown.
    EXPECT_EQ(Contar(QStringLiteral("SeqMan where Nome = 'Hora'")), 3);
    EXPECT_EQ(Contar(QStringLiteral("SeqManProg where Tipo = 'Km' and Ordem = 1 and Progressão = 50000")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SeqManProg where Tipo = 'Km' and Ordem = 2 and Progressão = 100000")), 1);
    // 'Hora' is at index 0 of the box and the new name comes after it.
    EXPECT_EQ(sequencias.cbxNome->findText(QStringLiteral("Km")), 1);
}

// Movement mode lists the active models only, a searched text (a quote too) is a value, a new
// model left without "Ativo" is active, and a model is deleted with its plan unless a vehicle
// names it.
TEST_F(PlanosDeIntervencao, ModelosDoEditor)
{
    PlanoBasicoDoCat();
    // The doubled quote is SQL escaping; the stored description is Trator D'Água, which gives the
    // search for "D'" something to find.
    Sql(QString::fromUtf8("insert into MODELOSM (CODIGO, DESCRICAO, Ativo) values ('DOZ', 'Trator D''Água', 'S')"));
    Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO) values (1, 'Carregadeira 1', 'CAT')"));
    // Codes are trimmed before comparing, so padding in the column does not matter. The walk
    // leaves the dataset at its end, so a caller that needs a certain row must locate it
    // afterwards.
    const auto codigos = [](db::Dataset &d) {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
        return r;
    };
    // The lists are compared in order. "trator" in lower case finds "Trator antigo" and "Trator
    // D'Água", so the search ignores case; in movement mode VELHO drops out of that result because
    // it is inactive.
    struct Caso {
        bool manutencao;
        const char *busca;
        QStringList esperado;
    } casos[] = {
        {true, "", {"CAT", "NOVO", "VELHO", "DOZ"}},
        {false, "", {"CAT", "NOVO", "DOZ"}},
        {false, "D'", {"DOZ"}},
        {true, "trator", {"VELHO", "DOZ"}},
        {false, "trator", {"DOZ"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.busca) + (c.manutencao ? " manutenção" : " edição"));
        TEdicaoModeloDeEquipamento janela(nullptr, c.manutencao);
        // The filter is set through the search box and then applied by an explicit refresh, so
        // each case reads a list built for its own text.
        janela.edtBuscarModelo->setText(QString::fromUtf8(c.busca));
        janela.AtualizarModelos();
        EXPECT_EQ(codigos(janela.qryModelo), c.esperado);
    }

    TEdicaoModeloDeEquipamento janela(nullptr, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Modelo de equipamento: Manutenção"));
    janela.qryModelo.append();
    janela.qryModelo.fieldByName(QStringLiteral("CODIGO")).setValue(QStringLiteral("PA"));
    janela.qryModelo.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Pá carregadeira"));
    janela.qryModelo.post();
    EXPECT_EQ(Valor(QStringLiteral("select Ativo from MODELOSM where CODIGO = 'PA'")).toString(), QStringLiteral("S"));

    // the structure and the plan follow the model on show
    ASSERT_TRUE(janela.qryModelo.locate(QStringLiteral("CODIGO"), QStringLiteral("CAT")));
    EXPECT_EQ(janela.Estrutura->Modelo(), QStringLiteral("CAT"));
    EXPECT_EQ(janela.Estrutura->qryCompartMod.recordCount(), 1);
    // The plan is checked after its tab is brought to the front, as a user would reach it.
    janela.pgcModelo->setCurrentWidget(janela.tbsPlano);
    EXPECT_EQ(janela.Plano->Modelo(), QStringLiteral("CAT"));
    EXPECT_FALSE(janela.Plano->lblCopiarPlanoDeOutroModelo->isVisibleTo(janela.Plano)) << "CAT has items";

    // a vehicle has CAT: the deletion is refused and leaves it whole
    EXPECT_THROW(janela.qryModelo.remove(), std::exception);
    EXPECT_EQ(Contar(QStringLiteral("MODELOSM where CODIGO = 'CAT'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'CAT'")), 2);
    Sql(QString::fromUtf8("delete from Veículo"));
    ASSERT_TRUE(janela.qryModelo.locate(QStringLiteral("CODIGO"), QStringLiteral("CAT")));
    // EAbort means success here, unlike the refusal above. The counts below show the model, its
    // items and its compartments gone from the tables even though the call ended in an exception.
    EXPECT_THROW(janela.qryModelo.remove(), EAbort) << "the rows are gone: the dataset only lets the row go";
    EXPECT_EQ(Contar(QStringLiteral("MODELOSM where CODIGO = 'CAT'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITPLANOINTERVSM where MODELO = 'CAT'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("COMPARTMOD where Modelo = 'CAT'")), 0);
    EXPECT_FALSE(janela.qryModelo.locate(QStringLiteral("CODIGO"), QStringLiteral("CAT")));
}

// The brand cell takes a brand it does not list, which the list offers after the save, until the
// list is closed: the mark survives the window, and a new brand is then refused. A double click
// on the group's description brings the group chosen in the groups' table.
TEST_F(PlanosDeIntervencao, MarcaNovaAteAListaSerFechadaEGrupoPeloEditor)
{
    Sql(QString::fromUtf8("insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARR', 'Carregadeiras'), ('TRAT', 'Tratores')"));
    // Types a brand as a user does: finds the cell, opens its editor, replaces the text key by key
    // and leaves the cell. The window must be shown and active before the call, because the steps
    // depend on keyboard focus.
    const auto marcaDigitada = [](TEdicaoModeloDeEquipamento &janela, const QString &marca) {
        TGradeEdicao *g = janela.grdModelo;
        int coluna = -1;
        // The column is found by its field name, so the test does not depend on the grid's layout.
        // Columns without a field are passed over.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->fieldAtColumn(c) && g->fieldAtColumn(c)->fieldName() == u"Fantasia")
                coluna = c;
        ASSERT_GE(coluna, 0);
        g->setFocus();
        g->setCurrentIndex(g->model()->index(g->currentIndex().row(), coluna));
        g->edit(g->currentIndex());
        ASSERT_TRUE(janela.cbxFantasia->isVisible()) << "the brand's combo is lent to the cell";
        janela.cbxFantasia->setFocus();
        // Selecting the whole text makes the first key replace the old brand instead of adding to
        // it.
        janela.cbxFantasia->lineEdit()->selectAll();
        QTest::keyClicks(janela.cbxFantasia->lineEdit(), marca);
        // Moving the focus to the search box ends the cell's editing, which has to happen before
        // the post.
        janela.edtBuscarModelo->setFocus();
        // The post is made only while the row is still being edited, since the brand typed may
        // have left nothing to save.
        if (janela.qryModelo.isEditing())
            janela.qryModelo.post();
    };
    {
        TEdicaoModeloDeEquipamento janela(nullptr, true);
        janela.show();
        // Focus changes take effect in the active window, so it is activated before any cell is
        // edited.
        QApplication::setActiveWindow(&janela);
        ASSERT_TRUE(janela.qryModelo.locate(QStringLiteral("CODIGO"), QStringLiteral("CAT")));
        marcaDigitada(janela, QStringLiteral("Komatsu"));
        EXPECT_EQ(Valor(QStringLiteral("select Fantasia from MODELOSM where CODIGO = 'CAT'")).toString(), QStringLiteral("Komatsu"))
            << presenter.texts().join(u'\n').toStdString();
        EXPECT_GE(janela.cbxFantasia->findText(QStringLiteral("Komatsu")), 0) << "the new brand is listed after the save";

        // the groups' table: its row chosen becomes the model's group
        QString titulo;
        // The dialog's current row is its answer, so the runner moves to 'TRAT' before accepting.
        // The title is copied out to be compared once the dialog has closed.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *edicao = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            if (!edicao)
                return int(ui::ModalResult::Cancel);
            titulo = edicao->windowTitle();
            EXPECT_TRUE(edicao->Frame->qryEdicao.locate(QStringLiteral("CODIGO"), QStringLiteral("TRAT")));
            return int(ui::ModalResult::Ok);
        });
        janela.edtDescGrupoDblClick();
        // The chosen group sits in the model's row as an edit until this post stores it.
        janela.qryModelo.post();
        EXPECT_EQ(titulo, QString::fromUtf8("Grupo: Edição"));
        EXPECT_EQ(Valor(QStringLiteral("select Grupo from MODELOSM where CODIGO = 'CAT'")).toString(), QStringLiteral("TRAT"));
        EXPECT_EQ(janela.qryModelo.fieldByName(QStringLiteral("DESCGRUPO")).asString(), QStringLiteral("Tratores"));

        // This toggles the option that lets the brand box take new values. The block then ends and
        // destroys the window, so the next one must find the option in what was saved.
        janela.menuOpcoes->Alternar(QStringLiteral("cbxFantasia"));
    }
    TEdicaoModeloDeEquipamento janela(nullptr, true);
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_FALSE(janela.menuOpcoes->Opcoes.Permitidas(QStringLiteral("cbxFantasia"))) << janela.menuOpcoes->Opcoes.Info.join(u'|').toStdString();
    ASSERT_TRUE(janela.qryModelo.locate(QStringLiteral("CODIGO"), QStringLiteral("NOVO")));
    marcaDigitada(janela, QStringLiteral("Volvo"));
    // NOVO exists in MODELOSM, so the null is its empty brand and not a query without rows.
    EXPECT_TRUE(Valor(QStringLiteral("select Fantasia from MODELOSM where CODIGO = 'NOVO'")).isNull()) << "a brand outside the closed list is refused";
    EXPECT_LT(janela.cbxFantasia->findText(QStringLiteral("Volvo")), 0);
    // 'Komatsu' is accepted by the closed list because CAT already has it, which shows that
    // closing the list refuses new brands and not the typing itself.
    marcaDigitada(janela, QStringLiteral("Komatsu"));
    EXPECT_EQ(Valor(QStringLiteral("select Fantasia from MODELOSM where CODIGO = 'NOVO'")).toString(), QStringLiteral("Komatsu"));
}

// "Resumo" crosses the plan's types and compartments with the sequence's intervals: the basic
// plan shows every interval, the unused ones as empty columns; a variant only those it uses.
TEST_F(PlanosDeIntervencao, ResumoCruzaTiposEIntervalos)
{
    PlanoBasicoDoCat();
    // With 250 and 500 from SetUp the sequence now has three intervals. No item of the basic plan
    // uses 1000, which makes it the empty column.
    Sql(QStringLiteral("insert into SeqMan (Nome, Intervalo) values ('Hora', 1000)"));
    // The item has both a type and a compartment, so it must appear in the summary on a line of
    // its own, apart from lubrication.
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, COMPARTIMENTO, SERVICO, HORAS) values ('CAT', 'M', 'MOT', 'LB01', 500)"));
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ano) values ('CAT', '2020')"));
    const int variante = Valor(QStringLiteral("select max(NUMERO) from PLANOINTERVMOD")).toInt();
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, PLANO, INTERV, SERVICO, HORAS) values ('CAT', %1, 'R', 'RV01', 1000)").arg(variante));
    // Turns the prepared report into text, drops blank lines and reduces runs of spaces to one. An
    // empty column therefore leaves no trace in an item line and shows up in the headings.
    const auto linhas = [](TPlanoIntervencao &frame) {
        QStringList r;
        for (const QString &l : report::TextExporter().lines(frame.Resumo->Relatorio.prepared()))
            if (!l.trimmed().isEmpty())
                r << l.simplified();
        return r;
    };
    TPlanoIntervencao frame;
    frame.CarregarPlano(QStringLiteral("CAT"), 0);
    // Three 'Hora' headings stand over 250, 500 and 1000. Lubrication has two marks, for LB01 at
    // 250 and LB02 at 500, and the engine line has one, for the item at 500.
    EXPECT_EQ(linhas(frame), (QStringList{QString::fromUtf8("Revisão Compartimento Hora Hora Hora"), QStringLiteral("250 500 1000"),
                                          QString::fromUtf8("Lubrificação X X"), QStringLiteral("Motor MOT - Motor X")}))
        << linhas(frame).join(u'\n').toStdString();
    frame.CarregarPlano(QStringLiteral("CAT"), variante);
    // The variant has one item, RV01 at 1000, so a single interval column and a single line
    // remain.
    EXPECT_EQ(linhas(frame), (QStringList{QString::fromUtf8("Revisão Compartimento Hora"), QStringLiteral("1000"), QString::fromUtf8("Revisão X")}))
        << linhas(frame).join(u'\n').toStdString();
    EXPECT_EQ(frame.pgcPlano->currentWidget(), frame.tbsEdicao) << "the editing is shown first";
}

// Shown as the program shows it (no test runner), the "Plano" dialog's OK is an accepted close,
// so the header typed is saved.
TEST_F(PlanosDeIntervencao, OkDoPlanoModalGravaOCabecalho)
{
    TPlanoIntervencao frame;
    frame.CarregarPlano(QStringLiteral("CAT"), 0);
    TPlanoIntervencaoSelecao janela;
    janela.Vincular(&frame);
    // The timer is set before EditarPlano because that call blocks until the dialog closes. The
    // callback runs inside the dialog's own event loop, when the dialog is the active modal
    // window.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<TPlanoIntervencaoEdicao *>(QApplication::activeModalWidget())) {
            d->edtAno->setText(QStringLiteral("2022"));
            d->btnOk->click();
        }
    });
    // Number 0 asks for a new header here, as no variant exists yet in this test.
    janela.EditarPlano(0);
    EXPECT_EQ(Contar(QStringLiteral("PLANOINTERVMOD where MODELO = 'CAT' and Ano = '2022'")), 1);
}

// A compartment goes with its components and their exclusions, all at once.
TEST_F(PlanosDeIntervencao, CompartimentoExcluidoComSeusComponentes)
{
    PlanoBasicoDoCat();
    // The second argument turns maintenance off, so the structure is opened in movement mode,
    // which hides inactive components.
    TModeloEstrutura estrutura(nullptr, false);
    estrutura.CarregarEstrutura(QStringLiteral("CAT"));
    ASSERT_EQ(estrutura.qryCompartMod.recordCount(), 1);
    EXPECT_EQ(estrutura.qryCompartMod.fieldByName(QString::fromUtf8("Descrição")).asString(), QStringLiteral("Motor"));
    ASSERT_EQ(estrutura.qryCompartModCp.recordCount(), 1);
    // The excluded similar is shown by its reference text, which was reached from the component
    // through COMPARTMODCPEX and REFSIM.
    EXPECT_EQ(estrutura.qryCompartModCp.fieldByName(QStringLiteral("SimilaresEx")).asString(), QStringLiteral("XPTO"));
    // The component is made inactive behind the window's back, so the structure is loaded again to
    // see it. From here the deletion has to deal with a component that is not listed.
    Sql(QStringLiteral("update COMPARTMODCP set Inativo = 'S'"));
    estrutura.CarregarEstrutura(QStringLiteral("CAT"));
    EXPECT_EQ(estrutura.qryCompartModCp.recordCount(), 0) << "movement mode shows only active components";
    // As with the models, EAbort ends a deletion that was carried out, and the counts below
    // confirm it.
    EXPECT_THROW(estrutura.qryCompartMod.remove(), EAbort);
    EXPECT_TRUE(estrutura.EstruturaAlterada);
    // Counts are never negative, so a sum of zero means that each of the three tables is empty,
    // the hidden inactive component included.
    EXPECT_EQ(Contar(QStringLiteral("COMPARTMOD")) + Contar(QStringLiteral("COMPARTMODCP")) + Contar(QStringLiteral("COMPARTMODCPEX")), 0);
    EXPECT_EQ(estrutura.qryCompartMod.recordCount(), 0);
}


// The model lookup lists a model's equipment and, for the current one, the items of the plan that
// applies to it; a model without equipment shows no items.
TEST_F(PlanosDeIntervencao, ConsultaDoModeloMostraOPlanoDoEquipamento)
{
    PlanoBasicoDoCat();
    // The variant differs from the basic plan by its environment, which is what the choice between
    // the two rests on in this test.
    Sql(QStringLiteral("insert into PLANOINTERVMOD (MODELO, Ambiente) values ('CAT', 'Mina')"));
    const int mina = Valor(QStringLiteral("select max(NUMERO) from PLANOINTERVMOD")).toInt();
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, PLANO, INTERV, SERVICO, HORAS) values ('CAT', %1, 'R', 'RV01', 1000)").arg(mina));
    Sql(QString::fromUtf8("insert into Veículo (Veículo, Descrição, MODELO, AnoModelo) values (1, 'Na mina', 'CAT', 2020), (2, 'Na obra', 'CAT', 2021)"));
    // The environment is kept in EQUIPSM and the model year in Veículo, joined by the vehicle
    // number. CR-01 works in 'Mina' and CR-02 has no environment.
    Sql(QString::fromUtf8("insert into EQUIPSM (Veículo, PREFIXO, MODELO, Ambiente) values (1, 'CR-01', 'CAT', 'Mina'), (2, 'CR-02', 'CAT', null)"));
    TConsultaModeloEquipamento consulta;
    ASSERT_TRUE(consulta.qryModelos.locate(QStringLiteral("CODIGO"), QStringLiteral("CAT")));
    EXPECT_EQ(consulta.qryEquipamentos.recordCount(), 2);
    // CR-01 matches the 'Mina' variant and gets its one item; CR-02 matches no variant and falls
    // back to the basic plan's two. The year in the line is the vehicle's AnoModelo, since the
    // variant has none.
    struct Caso {
        const char *prefixo;
        int itens;
        const char *linha;
    } casos[] = {
        {"CR-01", 1, "Plano:  Complemento: Básico Ambiente: Mina Ano: 2020"},
        {"CR-02", 2, "Plano:  Complemento: Básico Ambiente:  Ano: 2021"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.prefixo);
        ASSERT_TRUE(consulta.qryEquipamentos.locate(QStringLiteral("Prefixo"), QString::fromLatin1(c.prefixo)));
        EXPECT_EQ(consulta.qryItens.recordCount(), c.itens);
        EXPECT_EQ(consulta.lblEquipamento->text(), QString::fromUtf8(c.linha));
    }
    // The items still belong to CR-02 before this move, so the zero below also shows that they are
    // cleared when the new model has no equipment.
    ASSERT_TRUE(consulta.qryModelos.locate(QStringLiteral("CODIGO"), QStringLiteral("NOVO")));
    EXPECT_EQ(consulta.qryEquipamentos.recordCount(), 0);
    EXPECT_EQ(consulta.qryItens.recordCount(), 0);
}


// "Faixas de medição" lists the model's bands and its measurement items with a compartment; a
// limit typed writes the band, and a band whose four limits are cleared is removed.
TEST_F(PlanosDeIntervencao, FaixasDeMedicaoDoModelo)
{
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('MD01', 'Pressão do óleo', 'Medição')"));
    // Of the three items one qualifies: the second has a compartment but LB01 is lubrication, and
    // the third is a measurement without a compartment.
    Sql(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, INTERV, COMPARTIMENTO, SERVICO, HORAS) values ('CAT', 'M', 'MOT', 'MD01', 250), "
                       "('CAT', 'M', 'MOT', 'LB01', 250), ('CAT', 'L', null, 'MD01', 500)"));
    TEdicaoModeloDeEquipamento janela(nullptr, true);
    ASSERT_TRUE(janela.qryModelo.locate(QStringLiteral("CODIGO"), QStringLiteral("CAT")));
    janela.pgcModelo->setCurrentWidget(janela.tbsFaixas);
    db::Dataset &faixas = janela.qryFaixaMedSv;
    ASSERT_EQ(faixas.recordCount(), 1) << "only a measurement with a compartment " << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(faixas.fieldByName(QStringLiteral("Compartimento")).asString(), QStringLiteral("MOT - Motor"));
    EXPECT_EQ(faixas.fieldByName(QString::fromUtf8("Serviço")).asString(), QString::fromUtf8("MD01 - Pressão do óleo"));
    // The rows come from the plan's measurement items, so a band cannot be added by hand; the
    // attempt is aborted.
    EXPECT_THROW(faixas.append(), EAbort);
    // The listed row comes from the plan item, and editing it is enough for the post to write the
    // band under its model, compartment and service.
    faixas.edit();
    faixas.fieldByName(QStringLiteral("LIMITE_INF")).setValue(1.5);
    faixas.fieldByName(QStringLiteral("LIMITE_SUP")).setValue(6);
    faixas.post();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select LIMITE_SUP from FaixaMedSv where Modelo = 'CAT' and Compartimento = 'MOT' and Serviço = 'MD01'"))
                         .toDouble(),
                     6);
    // Two limits were filled and the other two were never set, so clearing these leaves the four
    // empty and the post removes the band instead of storing a blank one.
    faixas.edit();
    faixas.fieldByName(QStringLiteral("LIMITE_INF")).clear();
    faixas.fieldByName(QStringLiteral("LIMITE_SUP")).clear();
    faixas.post();
    EXPECT_EQ(Contar(QStringLiteral("FaixaMedSv")), 0);
}

}
