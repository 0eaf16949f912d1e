// The lubrication editor on a real company database: the reading of a days meter, the default
// lubricant and the quantity check of its items, and a note saved with its items.
#include "fleet/Veiculo.h"
#include "fleet/combustivel/Lubrificacao.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "support/ModuloConectado.h"

#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/ui/Modal.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <gtest/gtest.h>

namespace {

// Exercises the lubrication editor as a form over its note and item datasets, with a seeded fleet
// behind it. Tests press the form's buttons, set fields on TabelaEdicao and Docrecit, and then
// check the fields, the messages or the stored rows. A note needs its date and vehicle before
// items are typed, since the item checks go by the compartment of the vehicle's model. Messages
// are answered Yes by the fixture, so no dialog stops a run. Some tests override the restriction
// by operator for the whole process and must give it back before they end.
class EdicaoLubrificacao : public ModuloConectado {
protected:
    // Vehicle 1 has a days meter (D) and vehicle 2 an hours meter (H), so both kinds of reading
    // can be tested. The compartment holds 20 and PorcMaxRepo is 10, which puts the limit between
    // top-up and exchange at 20 - 10% = 18.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Each TROCAMARCADOR row is followed at once by the RegMarcV row that takes
        // max(Id_TrocaMarcador). Moving the two TROCAMARCADOR inserts together would link both
        // first readings to the same row. PARFROTA is emptied first so that the inserted row is
        // its only one.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Obra 1', '001')",
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local, DataDeAquisição) values "
                 "(1, 'Gerador', 'D', 'M1', '01', '2024-01-01'), (2, 'Carregadeira', 'H', 'M1', '01', '2023-01-01')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'GE-01'), (2, 'CR-02')",
                 "insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                 "select 2, '2024-01-10', 100, 100, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR",
                 "insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                 "select 1, '2024-01-01', 0, 0, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('M1', 'MOT')",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select max(Id_COMPARTMOD), 8, 20 from COMPARTMOD",
                 "delete from PARFROTA", "insert into PARFROTA (PorcMaxRepo) values (10)",
                 "update PEMPRESA set ProdutoPadraoLubrificacao = 8"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // Questions asked by the form are answered Yes, so saving goes through without a user; the
        // texts remain readable through the presenter.
        presenter.responder = [](const ui::Message &) -> std::optional<ui::ModalResult> { return ui::ModalResult::Yes; };
    }
    // The vehicle module is released before the base class takes down the connection set up in its
    // own SetUp. This runs after a skipped SetUp as well.
    void TearDown() override
    {
        LiberarModuloVeiculo();
        ModuloConectado::TearDown();
    }
    int Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // The id is generated by the database, so it is looked up. The seed adds one compartment to
    // one model, which makes the highest id the right one.
    int Compartimento() { return Contar(QStringLiteral("select max(Id_COMPARTMOD) from COMPARTMOD")); }
    // An item typed; the refusal's text, empty when it was taken.
    QString Item(TLubrificacao &j, double qtde, const char *modo)
    {
        // A refusal may come from setting a field or from the post, so the whole sequence is
        // inside the try and both end as a returned text.
        try {
            j.Docrecit.append();
            j.Docrecit.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(Compartimento());
            j.Docrecit.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
            // With an empty mode the field is not touched at all, so the row keeps whatever the
            // form gives a new item. Setting an empty string would be a different test.
            if (*modo)
                j.Docrecit.fieldByName(QString::fromUtf8("ModoDeLubrificação")).setValue(QString::fromLatin1(modo));
            j.Docrecit.post();
        } catch (const std::exception &e) {
            // Without the cancel the refused row would stay in insert state and get in the way of
            // the next append.
            j.Docrecit.cancel();
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// A days meter's reading is the days since the acquisition, recomputed as the date changes.
TEST_F(EdicaoLubrificacao, MedidorEmDiasCalculaALeitura)
{
    TLubrificacao janela(nullptr, QStringLiteral("Movimento"));
    janela.btnIncluir->click();
    db::Dataset &t = janela.TabelaEdicao;
    t.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    t.fieldByName(QString::fromUtf8("Veículo")).setValue(1);
    // From 1 January to 1 March 2024 there are 31 + 29 = 60 days, as 2024 is a leap year. The date
    // was set before the vehicle, so choosing the vehicle is enough to trigger the calculation.
    EXPECT_EQ(t.fieldByName(QString::fromUtf8("Odômetro")).asInteger(), 60);
    // The reading is derived from the dates, so the edit is locked against typing.
    EXPECT_FALSE(janela.edtLeitura->isEnabled());
    // the equipment shows by prefix and by description, both over the one vehicle
    EXPECT_EQ(janela.cbxEquipamento->currentText(), QStringLiteral("GE-01"));
    EXPECT_EQ(janela.cbxDescricaoEquipamento->currentText(), QStringLiteral("Gerador"));
    // The box shows the description, but its value is the vehicle's key, the same one the prefix
    // box stands for.
    EXPECT_EQ(janela.cbxDescricaoEquipamento->Valor().toInt(), 1);
    t.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    // Ten days later on the same vehicle gives 60 + 10 = 70, now triggered by the date alone. The
    // second date field, DATSAI, has to follow DATAEMI.
    EXPECT_EQ(t.fieldByName(QString::fromUtf8("Odômetro")).asInteger(), 70);
    EXPECT_EQ(t.fieldByName(QStringLiteral("DATSAI")).asDateTime().date(), QDate(2024, 3, 11));
}

// The items carry the default lubricant at value 1, an empty mode is a top-up, the quantity is
// measured against the compartment; the note is saved with its place, branch and kind.
TEST_F(EdicaoLubrificacao, NotaComItensConferidos)
{
    TLubrificacao janela(nullptr, QStringLiteral("Cadastro"));
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Manutenção de lubrificações"));
    janela.btnIncluir->click();
    db::Dataset &t = janela.TabelaEdicao;
    t.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2024, 1, 11), QTime(0, 0)));
    t.fieldByName(QString::fromUtf8("Veículo")).setValue(2);
    // The vehicle's first reading is 100 on 10 January; 140 a day later lies above it, so the
    // reading goes forward.
    t.fieldByName(QString::fromUtf8("Odômetro")).setValue(140.0);
    // The limit is 18 and is itself refused for a top-up: 18 fails and 17.99 passes. No mode is
    // given, so this also shows that an empty mode is judged as a top-up.
    EXPECT_TRUE(Item(janela, 18, "").contains(QString::fromUtf8("O máximo para reposição é 18,00")));
    // The same limit from the other side: an exchange needs at least 18, so 17.99 is too little
    // while 20 is taken.
    EXPECT_TRUE(Item(janela, 17.99, "T").contains(QString::fromUtf8("O mínimo para troca é 18,00")));
    EXPECT_EQ(Item(janela, 17.99, ""), QString());
    EXPECT_EQ(Item(janela, 20, "T"), QString());
    janela.btnAplicar->click();
    // Place and branch were never typed in this test; they have to come from the vehicle's place
    // 01, which the seed ties to branch 001.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCREC where Tipo = 'Lubrificação interna' and SITPGTO = 'I' "
                                       "and LOCAL = '01' and FILIAL = '001' and Odômetro = 140")),
              1)
        << presenter.texts().join(u'\n').toStdString();
    // Two items, although four were tried: the refused ones left no row. Item sets neither the
    // product nor the value, so 8 and 1 come from the form.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT where NUMREF = 8 and VALOR = 1")), 2);
    // The item typed without a mode is stored with R, not left empty.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT where ModoDeLubrificação = 'R' and QTDE = 17.99")), 1);
}

// Without the default lubricant no item is taken.
TEST_F(EdicaoLubrificacao, SemProdutoPadraoNenhumItem)
{
    // Cleared before the window is built, so the form never sees the seeded product 8.
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set ProdutoPadraoLubrificacao = null"));
    TLubrificacao janela(nullptr, QStringLiteral("Movimento"));
    // Asked with isVisibleTo because the window is never shown, which would make isVisible false
    // for every button.
    EXPECT_FALSE(janela.btnExcluir->isVisibleTo(&janela));
    janela.btnIncluir->click();
    janela.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2024, 1, 11), QTime(0, 0)));
    janela.TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).setValue(2);
    // The quantity 5 is well below the limit of 18 for a top-up, so only the missing product can
    // be the reason for the refusal.
    EXPECT_TRUE(Item(janela, 5, "R").startsWith(QString::fromUtf8("É preciso informar o produto padrão para lubrificação")));
}

// An operator kept to some places picks only their equipment; entering the empty date of a new
// note proposes yesterday's server date, and a date typed stays.
TEST_F(EdicaoLubrificacao, LocaisDoOperadorEDataProposta)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('02', 'Obra 2', '001')"));
    // Puts the two vehicles in different places; otherwise the restriction would have nothing to
    // hide.
    ModuloDados->Empresa.execute(QString::fromUtf8("update Veículo set Local = '02' where Veículo = 1"));
    const QString nome = ModuloDados->ObterNomeOperador();
    // The operator's own row is replaced, so that exactly this one, without free access to places,
    // goes with the current name. OPLOCAL then grants number 91 place 01 alone.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(nome));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into OPERADOR (Numero, NOME, \"Acesso livre a locais\") values (91, '%1', 'N')").arg(nome));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (91, '01')"));
    // With the restriction on, only CR-02 of place 01 is left. With it off both appear, although
    // the operator's rows are the same. The lists are compared in order, so CR-02 must come before
    // GE-01.
    struct Caso {
        bool restrito;
        QStringList prefixos;
    } casos[] = {{true, {QStringLiteral("CR-02")}}, {false, {QStringLiteral("CR-02"), QStringLiteral("GE-01")}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.restrito);
        // Set before the window is built, so that its equipment list is made under the chosen
        // rule; a new window is used for each case.
        DefinirUsarCentroCustoPorOperador(c.restrito);
        TLubrificacao janela(nullptr, QStringLiteral("Movimento"));
        QStringList prefixos;
        // Prefixes are trimmed because the column may return them padded with blanks.
        for (janela.Equipamentos.first(); !janela.Equipamentos.eof(); janela.Equipamentos.next())
            prefixos << janela.Equipamentos.fieldByName(QStringLiteral("Prefixo")).asString().trimmed();
        EXPECT_EQ(prefixos, c.prefixos);
    }
    // Gives up the override, which is not tied to a window and would otherwise carry over to the
    // tests that follow.
    DefinirUsarCentroCustoPorOperador(std::nullopt);

    TLubrificacao janela(nullptr, QStringLiteral("Movimento"));
    janela.btnIncluir->click();
    db::Field &data = janela.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI"));
    // The handler is called directly with the edit as its sender, so neither focus nor a visible
    // window is needed.
    janela.edtDataemi->OnEnter(janela.edtDataemi);
    EXPECT_EQ(data.asDateTime().date(), ModuloDados->ObterDataServidor().addDays(-1));
    data.setValue(QDateTime(QDate(2024, 1, 11), QTime(0, 0)));
    janela.edtDataemi->OnEnter(janela.edtDataemi);
    EXPECT_EQ(data.asDateTime().date(), QDate(2024, 1, 11));
}

// "Localizar": the notes of the operator's places, newest first; the one chosen is loaded.
TEST_F(EdicaoLubrificacao, LocalizarNotaDosLocaisDoOperador)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('02', 'Obra 2', '001')"));
    // Notes 31 and 32 should be listed. Note 33 differs by its place 02; its vehicle still stands
    // in place 01 here, so the filter has to go by the note's own place. Note 34 matches 32 in
    // date, vehicle and place and is left out by its kind alone.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, DATAEMI, DATSAI, Veículo, Odômetro, LOCAL) values "
                                                   "(31, 'Lubrificação interna', '2024-01-11', '2024-01-11', 2, 140, '01'), "
                                                   "(32, 'Lubrificação interna', '2024-01-12', '2024-01-12', 2, 150, '01'), "
                                                   "(33, 'Lubrificação interna', '2024-01-12', '2024-01-12', 1, 11, '02'), "
                                                   "(34, 'Abastecimento interno', '2024-01-12', '2024-01-12', 2, 150, '01')"));
    const QString nome = ModuloDados->ObterNomeOperador();
    ModuloDados->EmpresaAdm.execute(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(nome));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into OPERADOR (Numero, NOME, \"Acesso livre a locais\") values (91, '%1', 'N')").arg(nome));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (91, '01')"));
    DefinirUsarCentroCustoPorOperador(true);
    TLubrificacao janela(nullptr, QStringLiteral("Movimento"));
    QString titulo;
    QStringList notas;
    // Answers the search window in place of a user. Any other modal window is cancelled, so the
    // list and title are taken only from the grid dialog. The object must stay alive during the
    // click below.
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
        if (!grade)
            return int(ui::ModalResult::Cancel);
        titulo = grade->windowTitle();
        db::Dataset &d = grade->Frame->qryEdicao;
        for (d.first(); !d.eof(); d.next())
            notas << d.fieldByName(QString::fromUtf8("Número")).asString() + u' ' + d.fieldByName(QStringLiteral("Prefixo")).asString().trimmed();
        // The loop left the dataset at its end, so the cursor is moved back to a row before Ok.
        // Note 31 is the last in the list, so a form that simply loaded the first row would fail
        // the final check.
        EXPECT_TRUE(d.locate(QString::fromUtf8("Número"), 31));
        return int(ui::ModalResult::Ok);
    });
    janela.btnLocalizar->click();
    DefinirUsarCentroCustoPorOperador(std::nullopt);
    EXPECT_EQ(titulo, QString::fromUtf8("Nota de lubrificação interna: Localizar"));
    // Note 32 is dated 12 January and 31 the day before, hence this order.
    EXPECT_EQ(notas, (QStringList{QStringLiteral("32 CR-02"), QStringLiteral("31 CR-02")}));
    ASSERT_TRUE(janela.TabelaEdicao.isActive());
    // The form must hold the note picked in the dialog, found again by its number.
    EXPECT_EQ(janela.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 31);
}

}

namespace lubrificacao_troca_teste {

// "Troca" is a box on the item: a click ticks the exchange (T), a second one gives the top-up back (R).
TEST_F(EdicaoLubrificacao, TrocaEhUmaCaixaDeMarcar)
{
    TLubrificacao janela(nullptr, QStringLiteral("Cadastro"));
    janela.show();
    QApplication::setActiveWindow(&janela);
    janela.btnIncluir->click();
    db::Dataset &t = janela.TabelaEdicao;
    t.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2024, 1, 11), QTime(0, 0)));
    t.fieldByName(QString::fromUtf8("Veículo")).setValue(2);
    t.fieldByName(QString::fromUtf8("Odômetro")).setValue(140.0);
    // The item begins as a top-up, so the first click has to produce T. It is the only item, which
    // is why row 0 is the right cell below.
    ASSERT_EQ(Item(janela, 10, "R"), QString());
    QApplication::processEvents();
    QAbstractItemView *grade = janela.grdItens;
    ui::DatasetModel *modelo = janela.grdItens->datasetModel();
    const QModelIndex celula = modelo->index(0, modelo->columnOf(QString::fromUtf8("ModoDeLubrificação")));
    ASSERT_TRUE(celula.isValid());
    EXPECT_TRUE(modelo->flags(celula) & Qt::ItemIsUserCheckable);
    QStyleOptionViewItem opcao;
    // Builds the options the style needs to place the check box inside the cell, because a click
    // elsewhere in the cell would not hit the box.
    opcao.initFrom(grade->viewport());
    opcao.rect = grade->visualRect(celula);
    opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QPoint caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade).center();
    // Dataset and model are compared after each click, so the letter in the field and the tick on
    // screen have to agree both ways.
    for (const char *esperado : {"T", "R"}) {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa);
        QApplication::processEvents();
        EXPECT_EQ(janela.Docrecit.fieldByName(QString::fromUtf8("ModoDeLubrificação")).asString(), QString::fromLatin1(esperado));
        EXPECT_EQ(modelo->data(celula, Qt::CheckStateRole).toInt(), *esperado == 'T' ? Qt::Checked : Qt::Unchecked);
    }
    // The quantity 10 suits a top-up but is below the 18 an exchange needs, so the row is not
    // meant to be posted while toggling. Cancelling drops the pending edit before the window is
    // destroyed.
    janela.Docrecit.cancel();
}

} // namespace lubrificacao_troca_teste
