// The engine's descriptors of a customised table follow its dataset: rows for the records,
// empty new lines never stored, assumed values, titles and masks, footer totals, the handlers
// the window had running first, and the values a reopen would lose put back.
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/SalvarTabela.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/WidgetEvents.h"

#include <memory>

namespace {

using testes_custom::Contar;

// Runs the engine's descriptors against real tables and compares what they hold with what the
// datasets hold. SetUp registers the customisation and creates the tables, Abrir gives a window
// with its engine, and Descrever hands the engine a descriptor before opening the dataset, so that
// the open fills it. Linhas reads a column from the descriptor and Registros reads it from the
// dataset; when the hooks work the two lists agree. The datasets are members of the fixture and
// outlive the window, whose engine has handlers to give back to them. Most steps inside a test
// start from the rows the step before left.
class GanchosDoDataSet : public testes_custom::ComRepositorio {
protected:
    void SetUp() override
    {
        ComRepositorio::SetUp();
        // Each registered column covers a different case: Cor has a text mask and a list of
        // assumed values, Valor a numeric mask, Inicio a date mask and no title.
        Criar(QStringLiteral(
            "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
            "INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (2, 'Equipe', 'idEquipe');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, Ordem, Titulo, ValoresAssumidos, [Máscara]) "
            "VALUES ('Frente', 'Cor', 'C', 10, 0, 1, 'Cor da frente', 'A,B,C', 'XX-99');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, Ordem, Titulo, [Máscara]) "
            "VALUES ('Frente', 'Valor', 'N', 15, 2, 2, 'Valor da frente', '#,##0.00');"
            "INSERT INTO CampoAgr (Tabela, Nome, Tipo, Tamanho, Decimais, Ordem, [Máscara]) "
            "VALUES ('Frente', 'Inicio', 'D', 0, 0, 3, 'dd/mm/yyyy');"));
        // Nome exists in the table but has no CampoAgr record, so the tests also have a column the
        // customisation knows nothing about.
        ModuloDados->Empresa.execute(QStringLiteral(
            "create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null, Cor nvarchar(10) null, "
            "Valor dec(15,2) null, Inicio datetime null)"));
        ModuloDados->Empresa.execute(
            QStringLiteral("create table Equipe (idEquipe integer identity primary key, Nome nvarchar(30) null)"));
        // Both %1 marks take the same number, so 10 gives ('frente 10', 10). The identity key
        // follows the insertion order, which keeps the values ascending under "order by idFrente",
        // and they add up to 150.
        for (int v : {10, 20, 30, 40, 50})
            ModuloDados->Empresa.execute(QStringLiteral("insert into Frente (Nome, Valor) values ('frente %1', %1)").arg(v));
        frente.setConnection(&ModuloDados->Empresa);
        frente.setSql(QStringLiteral("select * from Frente order by idFrente"));
        equipe.setConnection(&ModuloDados->Empresa);
        equipe.setSql(QStringLiteral("select * from Equipe"));
    }
    void TearDown() override
    {
        // Freed by hand and not with the members, so that the window and its engine are gone
        // before the base class takes its own part down.
        janela.reset();
        ComRepositorio::TearDown();
    }

    // A window of the system with its engine; in debug mode when the repository opened it.
    TLibCamposAgregados &Abrir(bool depuracao = false)
    {
        auto solicitante = std::make_unique<TSolicitante>();
        // The requester's component is the one difference between the two modes; the check of
        // EmModoDeDepuracao below confirms that the engine saw it.
        if (depuracao)
            solicitante->Componente = &botaoDoRepositorio;
        janela = std::make_unique<TJanela>(nullptr, false, std::move(solicitante));
        janela->setObjectName(QStringLiteral("JanelaDeFrentes"));
        // The unique_ptr owns the window. One that freed itself on closing would be deleted a
        // second time by the reset.
        janela->LiberarAoFechar = false;
        janela->InicializarCustomizacao();
        auto *motor = qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
        EXPECT_TRUE(motor);
        EXPECT_EQ(motor->EmModoDeDepuracao(), depuracao);
        return *motor;
    }
    // The descriptor entered as the engine enters it, loaded by the open.
    TInfoTab &Descrever(TLibCamposAgregados &motor, db::Dataset &dados, const QString &tabela = QStringLiteral("Frente"))
    {
        // The engine takes ownership, so the reference returned is good only while the engine
        // keeps the descriptor; LimparTabelas or the end of the window ends it.
        TInfoTab &info = motor.AcrescentarInfoTab(tabela, std::make_unique<TInfoTab>(motor, true, dados));
        dados.open();
        return info;
    }
    // The current values of a column's rows, and the column as the records hold it.
    static QStringList Linhas(const TInfoTab &info, const QString &campo)
    {
        // Rows count from 1 in the descriptor and from 0 in the list returned, so at(0) is row 1.
        // A column the descriptor does not have gives an empty list.
        QStringList r;
        const TInfoCmp *cmp = info.ObterInfoCmp(campo);
        for (int i = 1; cmp && i <= cmp->QuantidadeDeValores(); ++i)
            r << cmp->ValorAtual(i).toString();
        return r;
    }
    static QStringList Registros(db::Dataset &dados, const QString &campo)
    {
        // The walk moves the dataset's current record, and the bookmark brings it back so that a
        // check does not disturb the next step. A null value comes out as an empty string.
        QStringList r;
        const db::Bookmark marca = dados.bookmark();
        for (dados.first(); !dados.eof(); dados.next())
            r << dados.fieldByName(campo).value().toString();
        dados.gotoBookmark(marca);
        return r;
    }

    // Declared before the window: the engine puts their handlers back while they live.
    db::Dataset frente{QStringLiteral("qryFrente")};
    db::Dataset equipe{QStringLiteral("qryEquipe")};
    db::DataSource dtsFrente{&frente};
    std::unique_ptr<TJanela> janela;
};

// One set of rows is carried through the whole test: 10 20 30 40 50, then without 30, then with 15
// in second place, then with 60 at the end, then without the first. A change to one step changes
// the numbers expected by those after it.
TEST_F(GanchosDoDataSet, AsLinhasSeguemOsRegistros)
{
    TLibCamposAgregados &motor = Abrir();
    // A window's default set in OnNewRecord comes before the insert's row exists.
    frente.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("nova")); });
    TInfoTab &info = Descrever(motor, frente);
    EXPECT_EQ(info.NomeDaTabela(), QStringLiteral("Frente"));
    // The descriptor has an entry for each field of the dataset, the unregistered Nome and the key
    // included, and not just for those in CampoAgr.
    ASSERT_EQ(info.ObterQuantidadeDeCampos(), frente.fieldCount());
    EXPECT_EQ(motor.ObterInfoTabDoDataSet(frente), &info);
    // -1 means no record operation is waiting to be completed; it has to be back at -1 once a
    // delete is done too.
    EXPECT_EQ(info.RegistroPendente, -1);

    // The lower-case name finds the column Valor: the lookup ignores case.
    const TInfoCmp *valor = info.ObterInfoCmp(QStringLiteral("valor"));
    ASSERT_TRUE(valor);
    EXPECT_EQ(valor->ObterTipo(), u'N');
    EXPECT_EQ(valor->Modo, QStringLiteral("Agregado"));
    EXPECT_EQ(valor->Tamanho, 15);
    EXPECT_EQ(valor->Decimais, 2);
    EXPECT_EQ(valor->ObterCampo(), frente.findField(QStringLiteral("Valor")));
    EXPECT_EQ(info.ObterInfoCmp(QStringLiteral("Cor"))->ValoresAssumidos, QStringLiteral("A,B,C"));
    EXPECT_EQ(info.ObterInfoCmp(QStringLiteral("Cor"))->Tamanho, 10);
    EXPECT_EQ(info.ObterInfoCmp(QStringLiteral("idFrente"))->ObterTipo(), u'S') << "the entity's serial key";
    EXPECT_EQ(Linhas(info, QStringLiteral("Valor")), Registros(frente, QStringLiteral("Valor")));
    EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 5);

    // Deleting the third of five.
    frente.setRecNo(3);
    frente.remove();
    EXPECT_EQ(Linhas(info, QStringLiteral("Valor")), (QStringList{"10", "20", "40", "50"}));
    EXPECT_EQ(info.RegistroPendente, -1);

    // A cancelled insert leaves no row; a posted one in the middle has its row in its place.
    frente.append();
    frente.fieldByName(QStringLiteral("Valor")).setValue(7);
    // Four stored rows and the one being inserted: the descriptor gives a new record its row as
    // soon as the insert starts, not at the post.
    EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 5);
    frente.cancel();
    EXPECT_EQ(Linhas(info, QStringLiteral("Valor")), (QStringList{"10", "20", "40", "50"}));
    // An insert goes in front of the current record. With 20 current at position 2, the new 15
    // lands between 10 and 20, where an append would have put it last.
    frente.setRecNo(2);
    frente.insert();
    frente.fieldByName(QStringLiteral("Valor")).setValue(15);
    frente.post();
    EXPECT_EQ(Linhas(info, QStringLiteral("Valor")), (QStringList{"10", "15", "20", "40", "50"}));
    EXPECT_EQ(Linhas(info, QStringLiteral("Nome")), Registros(frente, QStringLiteral("Nome")));
    // The name was set by OnNewRecord, before the row existed, so this proves that the early value
    // reached the row once it was created.
    EXPECT_EQ(Linhas(info, QStringLiteral("Nome")).at(1), QStringLiteral("nova"));

    // A cancelled edit gives the rows the record's values again.
    frente.setRecNo(1);
    frente.edit();
    frente.fieldByName(QStringLiteral("Valor")).setValue(99);
    // The row follows the field while the record is still being edited, without waiting for a
    // post.
    EXPECT_EQ(Linhas(info, QStringLiteral("Valor")).at(0), QStringLiteral("99"));
    EXPECT_TRUE(info.FoiModificado());
    frente.cancel();
    EXPECT_EQ(Linhas(info, QStringLiteral("Valor")).at(0), QStringLiteral("10"));
    EXPECT_FALSE(info.FoiModificado());

    // Records the hooks did not see are taken in by a resync.
    info.Desabilitar();
    frente.append();
    frente.fieldByName(QStringLiteral("Valor")).setValue(60);
    frente.post();
    EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 5) << "the hooks were off";
    info.Reabilitar();
    // Turning the hooks on again does not bring in what happened meanwhile; the resync does,
    // taking the rows from 5 to 6.
    motor.RessincronizarInfoTab(info);
    EXPECT_FALSE(info.Ressincronizando);
    EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 6);
    // ValorLido gives the value as read from the record. The added record is the last one, hence
    // row 6.
    EXPECT_EQ(info.ObterInfoCmp(QStringLiteral("Valor"))->ValorLido(6).toString(), QStringLiteral("60"));
    frente.first();
    frente.remove();
    EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 5) << "hooked again";

    // Rows beyond the lists are refused by name.
    try {
        // With 5 rows the next free one is 6, so 8 would leave a gap. The message counts from
        // zero, which is why row 8 is reported as Record=7.
        info.Insert(8);
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Inserção acima da capacidade da lista. Tabela=Frente, Record=7, Count=5")))
            << e.Mensagem().toStdString();
    }
    try {
        // Row 6 of 5: a write past the end raises an error and does not make the list grow.
        info.ObterInfoCmp(QStringLiteral("Valor"))->AtualizarValor(6, 1);
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Lista do campo 'Valor' da tabela 'Frente' não foi iniciada corretamente")));
    }
}

TEST_F(GanchosDoDataSet, LinhaVaziaDaGradeNaoEGravadaETotalNoRodape)
{
    // The mode is settled when the window opens, so each pass needs a window of its own and has to
    // leave the table with the same five rows.
    for (bool depuracao : {false, true}) {
        SCOPED_TRACE(depuracao ? "debug mode" : "operator");
        TLibCamposAgregados &motor = Abrir(depuracao);
        // The window is the grid's parent and deletes it, so resetting the window at the end of
        // the pass frees the grid as well.
        auto *grade = new TGradeEdicao(janela.get());
        grade->setObjectName(QStringLiteral("grdFrente"));
        grade->setDataSource(&dtsFrente);
        // An entry is the grid's object name, a dot and the field name, so the name set above has
        // to match it exactly.
        motor.ColunasTotalizadas << QStringLiteral("grdFrente.Valor");
        ui::events(grade).onUpdateFooter.set([&motor](QWidget *g) { motor.AtualizarRodapeDaGrade(g); });
        grade->setShowFooter(true);
        TInfoTab &info = Descrever(motor, frente);
        const int coluna = frente.findField(QStringLiteral("Valor"))->index();
        // The footer is asked for by column number. This makes sure the field's index is also its
        // column before the totals are read.
        ASSERT_EQ(grade->fieldAtColumn(coluna), frente.findField(QStringLiteral("Valor")));
        // 10 + 20 + 30 + 40 + 50, written with a decimal comma.
        EXPECT_EQ(grade->footerText(coluna), QStringLiteral("150,00"));

        // An appended line that only got its assumed value disappears when the grid is left.
        frente.append();
        // The first item of 'A,B,C' is filled in by the append itself. It does not count as typed,
        // or the line could not be treated as empty below.
        EXPECT_EQ(frente.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("A"));
        EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 6);
        EXPECT_TRUE(motor.CancelarInclusaoVazia(frente));
        EXPECT_EQ(frente.state(), db::DatasetState::Browse);
        EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 5);
        EXPECT_FALSE(motor.CancelarInclusaoVazia(frente)) << "nothing being inserted";

        // Posted from the grid: refused, with the message only in debug mode.
        frente.append();
        QString mensagem;
        bool silencioso = false;
        try {
            frente.post();
        } catch (const EErro &e) {
            mensagem = e.Mensagem();
        } catch (const EAbort &) {
            silencioso = true;
        }
        EXPECT_EQ(silencioso, !depuracao);
        EXPECT_EQ(mensagem, depuracao ? QStringLiteral("Tentativa de inclusão de registro na tabela 'Frente' foi cancelado porque "
                                                       "não há campo preenchido")
                                      : QString());
        EXPECT_EQ(frente.state(), db::DatasetState::Browse);
        EXPECT_EQ(Contar(QStringLiteral("Frente")), 5);
        EXPECT_EQ(info.ObterQuantidadeDeRegistros(), 5);

        // One value typed lets it be stored; the footer follows changes, deletes and cancels.
        frente.append();
        frente.fieldByName(QStringLiteral("Valor")).setValue(3);
        // 150 + 3: the total counts the line being typed before it is posted.
        EXPECT_EQ(grade->footerText(coluna), QStringLiteral("153,00"));
        frente.post();
        EXPECT_EQ(Contar(QStringLiteral("Frente")), 6);
        frente.first();
        frente.edit();
        frente.fieldByName(QStringLiteral("Valor")).setValue(1000);
        // The first record goes from 10 to 1000, so 153 - 10 + 1000 = 1143. The cancel has to take
        // it back to 153, and removing that first record leaves 143.
        EXPECT_EQ(grade->footerText(coluna), QStringLiteral("1.143,00"));
        frente.cancel();
        EXPECT_EQ(grade->footerText(coluna), QStringLiteral("153,00"));
        frente.remove();
        EXPECT_EQ(grade->footerText(coluna), QStringLiteral("143,00"));
        // Even in debug mode the refusal travels only in the exception; no message was put on the
        // screen.
        EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();

        // Back to the five rows for the next pass.
        janela.reset();
        frente.close();
        ModuloDados->Empresa.execute(QStringLiteral("delete from Frente"));
        for (int v : {10, 20, 30, 40, 50})
            ModuloDados->Empresa.execute(QStringLiteral("insert into Frente (Nome, Valor) values ('frente %1', %1)").arg(v));
    }
}

TEST_F(GanchosDoDataSet, OsManipuladoresDaJanelaRodamPrimeiroEInstalarDuasVezesLevanta)
{
    TLibCamposAgregados &motor = Abrir();
    QStringList ordem;
    TInfoTab *info = nullptr;
    // Kept in a variable so that handler() can be compared with it later. The text it logs depends
    // on whether the descriptor still counts as modified at that moment, which shows whether it
    // ran before or after the engine's part of the post.
    auto daJanela = db::Event<db::Dataset &>::make([&](db::Dataset &) {
        ordem << (info && info->FoiModificado() ? QStringLiteral("janela, antes da base") : QStringLiteral("janela"));
    });
    frente.open();
    frente.afterPost.set(daJanela);
    auto aoAlterar = db::Event<db::Field &>::make([&](db::Field &f) { ordem << QStringLiteral("alterou ") + f.fieldName(); });
    frente.fieldByName(QStringLiteral("Valor")).onChange.set(aoAlterar);
    // As the engine describes a dataset that is open already.
    info = &motor.AcrescentarInfoTab(QStringLiteral("Frente"), std::make_unique<TInfoTab>(motor, true, frente));
    // The dataset was opened before it had a descriptor, so no open event will load the rows; the
    // call does by hand what the event would have done.
    motor.DoAfterOpenInfoTab(frente, *info);
    EXPECT_NE(frente.afterPost.handler(), daJanela);
    frente.first();
    frente.edit();
    frente.fieldByName(QStringLiteral("Valor")).setValue(11);
    EXPECT_EQ(info->ObterInfoCmp(QStringLiteral("Valor"))->ValorAtual(1).toDouble(), 11.0);
    frente.post();
    // The field's own handler ran at the change. At the post the window's handler still found the
    // descriptor modified, so the engine takes the posted values as the new base only after it.
    EXPECT_EQ(ordem, (QStringList{"alterou Valor", "janela, antes da base"}));
    EXPECT_FALSE(info->FoiModificado());

    // A second descriptor on the same dataset finds the engine's hooks as the previous ones.
    auto primeiro = std::make_unique<TInfoTab>(motor, false, equipe);
    equipe.open();
    motor.AcrescentarInfoTab(QStringLiteral("Equipe"), std::make_unique<TInfoTab>(motor, false, equipe));
    try {
        equipe.append();
        ADD_FAILURE() << "appended";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Linha de código retornou resultado inválido"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("DoAfterInsert"))) << e.Mensagem().toStdString();
    }
    // A window's member dataset dies before the engine: its descriptor leaves it alone.
    auto membro = std::make_unique<db::Dataset>(QStringLiteral("qryMembro"));
    membro->setConnection(&ModuloDados->Empresa);
    membro->setSql(QStringLiteral("select * from Frente"));
    membro->open();
    TInfoTab &doMembro = motor.AcrescentarInfoTab(QStringLiteral("Membro"), std::make_unique<TInfoTab>(motor, false, *membro));
    membro.reset();
    EXPECT_FALSE(doMembro.DataSetExiste());
    // Freed, the engine's descriptors give the dataset and its fields their handlers back.
    motor.LimparTabelas();
    // Freed in the reverse order of hooking: the second descriptor puts back the first one's
    // hooks, and the first puts back the empty handlers it had found. The other order would leave
    // hooks of a dead descriptor on the dataset.
    primeiro.reset();
    // Cancelled only now, with no descriptor hooked to it any more, so the cancel runs without the
    // engine.
    equipe.cancel();
    EXPECT_EQ(frente.afterPost.handler(), daJanela);
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Valor")).onChange.handler(), aoAlterar);
    EXPECT_FALSE(equipe.afterPost);
    EXPECT_EQ(motor.ObterInfoTab(QStringLiteral("Frente")), nullptr);
}

// The window's handler for one dataset's cancel cancels another dataset. The inner cancel must
// still happen, but without the hooks of its own dataset, and the outer one must still restore its
// rows.
TEST_F(GanchosDoDataSet, UmCancelamentoNaoEntraNoutro)
{
    TLibCamposAgregados &motor = Abrir();
    int cancelamentosDaEquipe = 0;
    equipe.afterCancel.set([&](db::Dataset &) { ++cancelamentosDaEquipe; });
    // Both handlers are set before the descriptors exist, so the engine finds them as the previous
    // ones and runs them from its own hooks.
    frente.beforeCancel.set([&](db::Dataset &) { equipe.cancel(); });
    TInfoTab &infoFrente = Descrever(motor, frente);
    Descrever(motor, equipe, QStringLiteral("Equipe"));
    equipe.append();
    equipe.cancel();
    // A cancel on its own does run the window's handler. Without this count the unchanged 1
    // further down would prove nothing.
    EXPECT_EQ(cancelamentosDaEquipe, 1);

    equipe.append();
    frente.edit();
    frente.fieldByName(QStringLiteral("Valor")).setValue(1);
    frente.cancel();
    EXPECT_EQ(equipe.state(), db::DatasetState::Browse) << "the window's handler cancelled it";
    EXPECT_EQ(cancelamentosDaEquipe, 1) << "inside the other cancel its hooks did nothing";
    EXPECT_EQ(Linhas(infoFrente, QStringLiteral("Valor")).at(0), QStringLiteral("10"));
}

TEST_F(GanchosDoDataSet, ValoresAssumidos)
{
    TLibCamposAgregados &motor = Abrir();
    TInfoTab &info = Descrever(motor, frente);
    // Changing the text in the descriptor is enough: it is read again at each insert, so the cases
    // need neither a new window nor new records in CampoAgr.
    TInfoCmp *cor = info.ObterInfoCmp(QStringLiteral("Cor"));
    // `aoIncluir` is what the field holds right after the append, `aoAlterar` what it holds once
    // another field has been changed.
    struct Caso {
        const char *valores;
        const char *aoIncluir, *aoAlterar;
    } casos[] = {
        {"10", "10", "10"},         {"A,,B", "A", "A"},       {"i:1,2", "i:1", "i:1"},  {"I:1+1", "2", "2"},
        {"*A", "", ""},             {"v:'v'+'x'", "", "vx"}, {"p:'p'", "", "p"},      {"\"A B\",C", "A B", "A B"},
        {",B", "", ""},
    };
    for (const Caso &c : casos) {
        cor->ValoresAssumidos = QString::fromUtf8(c.valores);
        frente.append();
        EXPECT_EQ(frente.fieldByName(QStringLiteral("Cor")).asString(), QString::fromUtf8(c.aoIncluir)) << c.valores;
        EXPECT_FALSE(info.FoiModificado()) << c.valores << ": assumed values are the base";
        // Changing a different field is what sets off the v: and p: formulas; Cor itself is never
        // written by the test.
        frente.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("nome"));
        EXPECT_EQ(frente.fieldByName(QStringLiteral("Cor")).asString(), QString::fromUtf8(c.aoAlterar)) << c.valores;
        frente.cancel();
    }

    // A formula that does not evaluate names the field; the next insert applies again.
    cor->ValoresAssumidos = QStringLiteral("i:1+");
    try {
        frente.append();
        ADD_FAILURE() << "evaluated";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Erro na fórmula do valor assumido do campo 'Cor' da tabela 'Frente': ")))
            << e.Mensagem().toStdString();
    }
    // Ends whatever the failed append left open, so the next one starts a new record.
    frente.cancel();
    cor->ValoresAssumidos = QStringLiteral("10");
    frente.append();
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("10"));
    frente.cancel();
}

TEST_F(GanchosDoDataSet, TitulosEMascarasDosCamposAgregados)
{
    TLibCamposAgregados &motor = Abrir();
    frente.open();
    // Applied to an open dataset without a descriptor: titles and masks do not depend on the
    // hooks.
    motor.AplicarPropriedadesDosCampos(frente);
    struct Caso {
        const char *campo, *titulo, *mascaraDeEdicao, *formato, *formatoDeEdicao;
    } casos[] = {
        {"Cor", "Cor da frente", "aa-99;0;_", "", ""},
        {"Valor", "Valor da frente", "", "#,##0.00", "#,##0.00"},
        {"Inicio", "Inicio", "", "dd/mm/yyyy", ""},
        {"Nome", "Nome", "", "", ""},
    };
    for (const Caso &c : casos) {
        const db::Field &f = frente.fieldByName(QString::fromUtf8(c.campo));
        EXPECT_EQ(f.displayLabel(), QString::fromUtf8(c.titulo)) << c.campo;
        EXPECT_EQ(f.editMask(), QString::fromUtf8(c.mascaraDeEdicao)) << c.campo;
        EXPECT_EQ(f.displayFormat(), QString::fromUtf8(c.formato)) << c.campo;
        EXPECT_EQ(f.editFormat(), QString::fromUtf8(c.formatoDeEdicao)) << c.campo;
    }
}

TEST_F(GanchosDoDataSet, OsValoresVoltamDepoisDeReabrir)
{
    // The record being inserted comes back as a new record with what was typed.
    frente.open();
    frente.append();
    frente.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("digitada"));
    frente.fieldByName(QStringLiteral("Valor")).setValue(5);
    TSalvarTabela atual;
    // With true only the record being typed is kept; with false, further down, every record of the
    // dataset is.
    atual.Salvar(frente, true);
    frente.close();
    frente.open();
    // The close dropped the new record, so the restore has to start an insert itself. It leaves
    // that insert open for the operator to go on typing.
    atual.Restaurar();
    EXPECT_EQ(frente.state(), db::DatasetState::Insert);
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("digitada"));
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Valor")).asFloat(), 5.0);
    frente.cancel();
    TSalvarTabela navegando;
    navegando.Salvar(frente, true);
    navegando.Restaurar();
    EXPECT_EQ(frente.state(), db::DatasetState::Browse) << "nothing was being typed";

    // A batch dataset: its unsaved rows and changes, in record order, with a read-only field.
    frente.close();
    // Each change of lock type in this test is made with the dataset closed, and the next open
    // uses it.
    frente.setLockType(db::LockType::BatchOptimistic);
    frente.open();
    frente.first();
    frente.edit();
    frente.fieldByName(QStringLiteral("Valor")).setValue(11);
    frente.post();
    frente.append();
    frente.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("nova"));
    frente.fieldByName(QStringLiteral("Valor")).setValue(60);
    TSalvarTabela todos;
    todos.Salvar(frente, false);
    // Five stored rows and the appended one, which has not been posted yet but counts all the
    // same.
    EXPECT_EQ(todos.Quantidade(), 6);
    // Nothing was applied to the database, so after the reopen the 11 and the 60 can only come
    // from what was saved.
    frente.close();
    frente.open();
    // The restore has to write into this field all the same and leave it read-only afterwards, as
    // checked below.
    frente.fieldByName(QStringLiteral("Valor")).setReadOnly(true);
    todos.Restaurar();
    EXPECT_EQ(Registros(frente, QStringLiteral("Valor")), (QStringList{"11", "20", "30", "40", "50", "60"}));
    EXPECT_EQ(Registros(frente, QStringLiteral("Nome")).last(), QStringLiteral("nova"));
    EXPECT_TRUE(frente.fieldByName(QStringLiteral("Valor")).readOnly());
    // The restored rows are pending changes again, still to be sent by applyUpdates. The count of
    // 6 after it shows that the five existing rows were changed in place and not added a second
    // time.
    EXPECT_TRUE(frente.updatesPending());
    frente.applyUpdates();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 6);

    // A value the operator cleared stays cleared after the reopen, in the edited record and in
    // every record of a batch.
    frente.close();
    frente.setLockType(db::LockType::Optimistic);
    frente.open();
    frente.first();
    frente.edit();
    frente.fieldByName(QStringLiteral("Nome")).clear();
    TSalvarTabela limpo;
    limpo.Salvar(frente, true);
    frente.cancel();
    frente.close();
    frente.open();
    frente.first();
    // If the stored name were already empty, the null found after the restore would prove nothing.
    ASSERT_FALSE(frente.fieldByName(QStringLiteral("Nome")).isNull()) << "the stored row has a name";
    limpo.Restaurar();
    EXPECT_TRUE(frente.fieldByName(QStringLiteral("Nome")).isNull());
    frente.cancel();

    frente.close();
    frente.setLockType(db::LockType::BatchOptimistic);
    frente.open();
    frente.first();
    frente.edit();
    frente.fieldByName(QStringLiteral("Valor")).clear();
    frente.post();
    TSalvarTabela lote;
    lote.Salvar(frente, false);
    frente.close();
    frente.open();
    lote.Restaurar();
    // A null reads as an empty string here. Had the restore skipped empty values, the stored 11
    // would show instead.
    EXPECT_EQ(Registros(frente, QStringLiteral("Valor")).first(), QString());
    EXPECT_EQ(Registros(frente, QStringLiteral("Valor")).size(), 6) << "no record added";
}

}
