// The contact form on a contact of a real registration, saved with the registration or dropped
// with it, and the delivery address whose cities follow its state.
#include "CadastroDeTeste.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/cadastro/ConsultaContatos.h"
#include "masterdata/cadastro/EdicaoContato.h"
#include "platform/ui/DatasetGrid.h"
#include "masterdata/cadastro/EdicaoEnderecoEntrega.h"

#include <QPushButton>

namespace {

class Contatos : public CadastroConectado {
protected:
    // The Tab takes the focus out of the control, and leaving it is what passes the typed text on
    // to the row.
    static void escrever(QWidget *controle, const QString &texto)
    {
        digitar(controle, texto);
        QTest::keyClick(controle, Qt::Key_Tab);
    }
};

TEST_F(Contatos, EditaOContatoQueSeGravaComOCadastro)
{
    registrar(80, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor) values (80, 'Ana', 'Compras')"));
    // A contact of another registration. It must not appear among those loaded for 80, but its
    // sector must be offered in the list, and it must still be there after the save.
    empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor) values (99, 'Outro', 'Financeiro')"));
    TCadastroDeTeste *cadastro = novaJanela();
    cadastro->show();
    cadastro->Carregar(80);
    ASSERT_EQ(cadastro->qryContatos.recordCount(), 1);

    // Filled in while the form is open and compared after it closes, since the form is reachable
    // only inside the callback.
    QStringList setores;
    QString titulo;
    bool enterAvanca = false;
    // The callback runs in place of the modal loop while this object lives: it receives the window
    // about to be shown, plays the operator, and its return value becomes the result of
    // EditarContato. A window of another type is answered with Cancel, so the test does not hang.
    ui::ScopedModalRunner formulario([&](QWidget *w) {
        auto *f = qobject_cast<TEdicaoContato *>(w);
        if (!f)
            return int(ui::ModalResult::Cancel);
        f->show();
        // Qt reports focus only within the active window; without this the key presses and
        // hasFocus below would not work.
        QApplication::setActiveWindow(f);
        titulo = f->windowTitle();
        for (int i = 0; i < f->cbxSetorContato->count(); ++i)
            setores << f->cbxSetorContato->itemText(i);
        EXPECT_EQ(f->edtNome->text(), QStringLiteral("Ana"));
        EXPECT_EQ(f->edtNome->MenuLookup, QStringLiteral("CadastroGeralConsulta"));
        EXPECT_EQ(f->edtEstado->MenuLookup, QStringLiteral("EstadoConsulta"));
        escrever(f->edtCargo, QStringLiteral("Gerente"));
        escrever(f->edtEmail, QStringLiteral("ana@exemplo.com.br"));
        // Typed in lower case; the row is expected to hold MG.
        digitar(f->edtEstado, QStringLiteral("mg"));
        // Return must act like Tab here and carry the focus to the next box, the CEP.
        QTest::keyClick(f->edtEstado, Qt::Key_Return);
        enterAvanca = f->edtCEP->hasFocus();
        escrever(f->edtCEP, QStringLiteral("30110000"));
        // A two-digit year: 80 must be read as 1980, as the row's date shows further down.
        escrever(f->edtDatnasc, QStringLiteral("15/03/80"));
        // a sector nobody used yet is taken as typed
        f->cbxSetorContato->setFocus();
        // The box may already show the contact's sector, so it is selected for the typing to
        // replace it rather than add to it.
        f->cbxSetorContato->lineEdit()->selectAll();
        QTest::keyClicks(f->cbxSetorContato, QStringLiteral("Diretoria"));
        // the last box is written when the form closes
        digitar(f->edtCelular, QStringLiteral("31999990000"));
        // click() does not move the focus, so the Celular box has not been left when the form
        // starts to close.
        f->btnFechar->click();
        return ui::modalResult(f);
    });
    EXPECT_EQ(EditarContato(*cadastro, cadastro->qryContatos, &cadastro->qrySetor), int(ui::ModalResult::Ok)) << mostrado().toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Contatos: Edição"));
    // Compared from Compras onwards, so whatever entries precede it do not matter. Financeiro
    // belongs to registration 99: the sectors offered are not only those of the contact's own
    // registration.
    EXPECT_EQ(setores.mid(setores.indexOf(QStringLiteral("Compras"))), (QStringList{QStringLiteral("Compras"), QStringLiteral("Financeiro")}));
    EXPECT_TRUE(enterAvanca);

    // Kept in the registration's row, not yet in the database.
    db::Dataset &contatos = cadastro->qryContatos;
    EXPECT_EQ(campo(contatos, "Cargo"), QStringLiteral("Gerente"));
    EXPECT_EQ(campo(contatos, "Estado"), QStringLiteral("MG"));
    EXPECT_EQ(campo(contatos, "Setor"), QStringLiteral("Diretoria"));
    EXPECT_EQ(campo(contatos, "Celular"), QStringLiteral("31999990000"));
    EXPECT_EQ(contatos.fieldByName(QStringLiteral("Datnasc")).asDateTime().date(), QDate(1980, 3, 15));
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select isnull(Cargo, '') from CONTATOS where Numcad=80")).toString(), QString());
    // the sector list is the registration's own, read again only when it reloads it
    cadastro->qrySetor.close();
    cadastro->qrySetor.open();
    EXPECT_TRUE(cadastro->qrySetor.locate(QStringLiteral("Setor"), QStringLiteral("Compras")));
    EXPECT_FALSE(cadastro->qrySetor.locate(QStringLiteral("Setor"), QStringLiteral("Diretoria")));

    EXPECT_EQ(cadastro->Gravar(), QString());
    // One null among the five columns would make the whole joined text null, so this single
    // comparison proves that the five were saved.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Cargo + '/' + Estado + '/' + Setor + '/' + Email + '/' + CEP from CONTATOS "
                                            "where Numcad=80")).toString(),
              QStringLiteral("Gerente/MG/Diretoria/ana@exemplo.com.br/30110000"));
    // Still two rows: the save updated Ana's row instead of inserting another.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select count(*) from CONTATOS")).toInt(), 2);
}

TEST_F(Contatos, NovoContatoGravadoECanceladoComOCadastro)
{
    registrar(81, QStringLiteral("52998224725"));
    TCadastroDeTeste *cadastro = novaJanela();
    cadastro->show();
    cadastro->Carregar(81);
    // Captured by reference, so the same callback types Bruno the first time and Carla after the
    // reassignment below.
    QString digitado = QStringLiteral("Bruno");
    ui::ScopedModalRunner formulario([&](QWidget *w) {
        auto *f = qobject_cast<TEdicaoContato *>(w);
        if (!f)
            return int(ui::ModalResult::Cancel);
        f->show();
        QApplication::setActiveWindow(f);
        digitar(f->edtNome, digitado);
        f->btnFechar->click();
        return ui::modalResult(f);
    });
    // A contact given up with the registration leaves nothing.
    cadastro->qryContatos.append();
    EditarContato(*cadastro, cadastro->qryContatos, &cadastro->qrySetor);
    EXPECT_EQ(campo(cadastro->qryContatos, "Nome"), QStringLiteral("Bruno"));
    // Queued beforehand, because DataSetsCancel asks the question and takes its answer during the
    // call.
    presenter.answers << ui::ModalResult::Yes;  // "Você deseja continuar e perder as alterações ?"
    cadastro->DataSetsCancel();
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select count(*) from CONTATOS")).toInt(), 0);

    // One kept is saved under the registration's number.
    cadastro->Carregar(81);
    digitado = QStringLiteral("Carla");
    cadastro->qryContatos.append();
    // Called without the sector dataset this time, which the form must also accept.
    EditarContato(*cadastro, cadastro->qryContatos);
    EXPECT_EQ(cadastro->Gravar(), QString());
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select Nome from CONTATOS where Numcad=81")).toString(), QStringLiteral("Carla"));
    // A single row proves that the cancelled Bruno was not saved along with Carla.
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select count(*) from CONTATOS")).toInt(), 1);
}

TEST_F(Contatos, EnderecoDeEntregaListaAsCidadesDoEstado)
{
    // The table is emptied first so that the city lists can be compared whole.
    ModuloDados->Geral.execute(QStringLiteral("delete from Municípios"));
    // The codes only have to differ: they run from 3100001 to 3100005 across both states.
    int codigo = 3100001;
    const std::pair<const char *, const char *> municipios[] = {
        {"Belo Horizonte", "MG"}, {"Contagem", "MG"}, {"Betim", "MG"}, {"Campinas", "SP"}, {"Santos", "SP"}};
    for (const auto &[cidade, uf] : municipios)
        ModuloDados->Geral.execute(QStringLiteral("insert into Municípios (CódigoIBGE, Cidade, UF, País) values (%1, '%2', '%3', 'BRASIL')")
                                       .arg(codigo++)
                                       .arg(QString::fromUtf8(cidade), QString::fromLatin1(uf)));
    registrar(82, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into CLIENTE (CLIENTE, ENDENT, ESTADOENT, CIDADEENT) values (82, 'Rua A', 'MG', 'Contagem')"));
    TCadastroDeTeste *cadastro = novaJanela();
    cadastro->Carregar(82);
    TEdicaoEnderecoEntrega entrega(cadastro, &cadastro->dtsCliente);
    entrega.show();
    QApplication::setActiveWindow(&entrega);
    // Reads the box at the moment of the call and leaves out blank entries, so the comparisons
    // cover city names alone.
    auto cidades = [&] {
        QStringList l;
        for (int i = 0; i < entrega.edtCidadeent->count(); ++i)
            if (!entrega.edtCidadeent->itemText(i).isEmpty())
                l << entrega.edtCidadeent->itemText(i);
        return l;
    };
    EXPECT_EQ(entrega.edtEndent->text(), QStringLiteral("Rua A"));
    entrega.edtCidadeent->setFocus();
    // Alphabetical, although Contagem was inserted before Betim.
    EXPECT_EQ(cidades(), (QStringList{QStringLiteral("Belo Horizonte"), QStringLiteral("Betim"), QStringLiteral("Contagem")}));
    EXPECT_EQ(entrega.edtCidadeent->currentText(), QStringLiteral("Contagem"));

    // Another state: entering the city box lists only its cities.
    entrega.edtEndent->setFocus();
    definir(cadastro->qryCliente, "ESTADOENT", QStringLiteral("SP"));
    entrega.edtCidadeent->setFocus();
    EXPECT_EQ(cidades(), (QStringList{QStringLiteral("Campinas"), QStringLiteral("Santos")}));
    // the state list is the shared one
    ASSERT_NE(MDConsultas, nullptr);
    EXPECT_EQ(entrega.edtEstadoent->LookupTable(), &MDConsultas->qryEstado);

    // A blank city is allowed.
    definir(cadastro->qryCliente, "CIDADEENT", QVariant());
    // Moves out of the city box while it is blank, so that leaving it is tried as well as closing
    // the form.
    entrega.edtCepent->setFocus();
    entrega.btnFechar->click();
    EXPECT_EQ(ui::modalResult(&entrega), int(ui::ModalResult::Ok));
    EXPECT_EQ(cadastro->Gravar(), QString());
    EXPECT_EQ(valorNaEmpresa(QStringLiteral("select ESTADOENT + '/' + isnull(CIDADEENT, '') from CLIENTE where CLIENTE=82")).toString(),
              QStringLiteral("SP/"));
}

TEST_F(Contatos, ListaDeContatosDoFornecedor)
{
    registrar(83, QStringLiteral("11444777000161"));
    // Both registrations carry the same CNPJ, so the contacts can only be told apart by the
    // registration number.
    registrar(84, QStringLiteral("11444777000161"));
    empresa(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor, Datnasc) values (84, 'Diana', 'Vendas', '1975-06-02')"));
    {
        // A registration without contacts still opens the window, with its name in the title. The
        // block destroys this window before the next one is created.
        TConsultaContatos vazia(janela.get(), 83);
        EXPECT_EQ(vazia.windowTitle(), QStringLiteral("Contatos do fornecedor: Pessoa 83"));
        EXPECT_TRUE(vazia.qryContatos.isEmpty());
    }
    TConsultaContatos lista(janela.get(), 84);
    ASSERT_EQ(lista.qryContatos.recordCount(), 1);
    QStringList titulos;
    for (int i = 0; i < lista.grdContatos->model()->columnCount(); ++i)
        titulos << lista.grdContatos->model()->headerData(i, Qt::Horizontal).toString();
    // Fixes the titles and their order; the next check counts on Nome being column 0.
    EXPECT_EQ(titulos, (QStringList{"Nome", "Setor", "Cargo", "Telefone", "Celular", "Email", "Localização", "Logradouro", "Número",
                                    "Complemento", "Bairro", "Cidade", "Estado", "CEP", "País", "Aniversário"}));
    EXPECT_EQ(lista.grdContatos->model()->index(0, 0).data().toString(), QStringLiteral("Diana"));
    EXPECT_EQ(lista.qryContatos.lockType(), db::LockType::ReadOnly);
}

}
