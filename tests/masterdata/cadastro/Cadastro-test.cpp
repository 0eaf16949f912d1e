// The registration window opened from the real main window's menu on a new server folder: one
// save over both databases, the roles in step with the classification, the classes' upkeep,
// the driver's own columns, the job-function list's options and the dialog mode.
#include "EditorDeCadastro.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"

namespace {

// The save is checked from both ends. First a registration with two roles must leave its class
// rows, its client row and its supplier row; then a refused supplier insert must leave none of
// these behind. CADASTRO and CLASSCAD belong to the general database, CLIENTE and FORNEC to the
// company's.
TEST_F(EditorDeCadastro, ClienteEFornecedorGravamNumaTransacaoSobreOsDoisBancos)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Cadastro: Edição"));
    ASSERT_TRUE(editor->Solicitante);
    EXPECT_EQ(editor->Solicitante->Nome, QStringLiteral("CadastroGeralEdicao"));
    // Before the first change of the classification client and supplier show.
    EXPECT_EQ(guiasVisiveis(editor), (QStringList{QStringLiteral("Principal"), QStringLiteral("Cliente"),
                                                  QStringLiteral("Fornecedor"), QStringLiteral("Observações")}));
    // The standard classes are there.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Classe where Nome in ('Funcionário','Cliente','Fornecedor',"
                                    "'Transportadora','Autônomo','Vendedor','Motorista')")),
              7);

    preencherEmpresa(editor, QStringLiteral("Construtora Alfa Ltda"), QStringLiteral("Alfa"));
    classificar(editor, QStringLiteral("Cliente ; Fornecedor"));
    EXPECT_EQ(guiasVisiveis(editor), (QStringList{QStringLiteral("Principal"), QStringLiteral("Cliente"),
                                                  QStringLiteral("Fornecedor"), QStringLiteral("Observações")}));
    editor->btnAplicar->click();
    // contar hands back the statement's value as a number, so here it is the registration's number
    // and not a count. Without a saved row the check below stops the test, as the later statements
    // are built on it.
    const int n = contar(QStringLiteral("select Numcad from Cadastro where Nomecad='Construtora Alfa Ltda'"));
    ASSERT_GT(n, 0) << mostrado().toStdString();
    EXPECT_EQ(classes(n), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Fornecedor")}));
    // The new client takes the sigla and the address as billing and delivery address.
    const QString cliente = QStringLiteral("select %1 from CLIENTE where CLIENTE=%2");
    // The first arg fills the column and the second the number, which gives "select SIGLACLI from
    // CLIENTE where CLIENTE=" and then n.
    EXPECT_EQ(texto(cliente.arg(QStringLiteral("SIGLACLI")).arg(n)), QStringLiteral("Alfa"));
    // The suffix completes each column name: "END" with "COB" is ENDCOB, the billing street, and
    // with "ENT" it is ENDENT, the delivery street. Both sets must equal the one address typed on
    // the main page.
    for (const char *sufixo : {"COB", "ENT"}) {
        const QString s = QString::fromLatin1(sufixo);
        EXPECT_EQ(texto(cliente.arg(QStringLiteral("END") + s).arg(n)), QStringLiteral("Rua das Acácias")) << sufixo;
        EXPECT_EQ(texto(cliente.arg(QStringLiteral("NUM") + s).arg(n)), QStringLiteral("120")) << sufixo;
        EXPECT_EQ(texto(cliente.arg(QStringLiteral("BAIRRO") + s).arg(n)), QStringLiteral("Centro")) << sufixo;
        EXPECT_EQ(texto(cliente.arg(QStringLiteral("CIDADE") + s).arg(n)), QStringLiteral("Belo Horizonte")) << sufixo;
        EXPECT_EQ(texto(cliente.arg(QStringLiteral("CEP") + s).arg(n)), QStringLiteral("30110000")) << sufixo;
        EXPECT_EQ(texto(cliente.arg(QStringLiteral("FONE") + s).arg(n)), QStringLiteral("3132220000")) << sufixo;
    }
    EXPECT_EQ(texto(QStringLiteral("select SIGLAFOR from FORNEC where FORNECEDOR=%1").arg(n)), QStringLiteral("Alfa"));
    EXPECT_EQ(texto(QStringLiteral("select eProdutorRural from FORNEC where FORNECEDOR=%1").arg(n)), QStringLiteral("N"));
    // The saved roles come back as the text.
    EXPECT_EQ(editor->edtClassificacao->text(), QStringLiteral("Cliente;Fornecedor"));

    // A supplier row the table refuses leaves nothing of the registration in either database.
    ModuloDados->Empresa.executeNative(
        QStringLiteral("CREATE TRIGGER FornecedorRecusado BEFORE INSERT ON FORNEC BEGIN SELECT RAISE(ABORT, 'fornecedor recusado'); END"));
    // Taken after the first registration and before the second, so the comparisons further down
    // show what the refused save left behind.
    const int cadastros = contar(QStringLiteral("select count(*) from Cadastro"));
    const int linhas = contar(QStringLiteral("select count(*) from ClassCad"));
    const int clientes = contar(QStringLiteral("select count(*) from CLIENTE"));
    editor->btnIncluir->click();
    preencherEmpresa(editor, QStringLiteral("Comercial Beta SA"), QStringLiteral("Beta"));
    classificar(editor, QStringLiteral("Cliente;Fornecedor"));
    // Emptied just before the click, so the refusal found below was shown by this save.
    presenter.shown.clear();
    editor->btnAplicar->click();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("fornecedor recusado"))) << mostrado().toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Cadastro")), cadastros);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Cadastro where Nomecad='Comercial Beta SA'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from ClassCad")), linhas);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from CLIENTE")), clientes);
    // The one supplier is the first registration's, saved before the trigger existed.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from FORNEC")), 1);
    // What was typed is still on the screen.
    EXPECT_EQ(editor->edtNOMECAD->text(), QStringLiteral("Comercial Beta SA"));
    // The role row's pending values survive the rollback in the data set too, so the operator can
    // mend the cause and save again without typing the client's data anew.
    EXPECT_EQ(editor->qryCliente.fieldByName(QStringLiteral("SIGLACLI")).asString(), QStringLiteral("Beta"));
}

// The classification text, the CLASSCAD rows and the tabs, spaces around ";" and letter case
// included.
TEST_F(EditorDeCadastro, ClassificacaoLinhasEGuiasAndamJuntas)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    struct Caso {
        const char *texto;
        QStringList linhas;
        QStringList guias;
    };
    // Each case holds the text as typed, the class rows expected and the tabs expected. The tabs
    // keep an order of their own, not the typed one: "Transportadora ;; Vendedor;" shows Vendedor
    // first. The same case drops the empty part between the two semicolons and the one after the
    // last. " cliente;MOTORISTA " comes out in the spelling of the class table.
    const Caso casos[] = {
        {"Cliente ; Fornecedor", {"Cliente", "Fornecedor"}, {"Principal", "Cliente", "Fornecedor", "Observações"}},
        {" cliente;MOTORISTA ", {"Cliente", "Motorista"}, {"Principal", "Cliente", "Motorista", "Observações"}},
        {"Transportadora ;; Vendedor;", {"Transportadora", "Vendedor"}, {"Principal", "Vendedor", "Transportadora", "Observações"}},
        {"Funcionário", {"Funcionário"}, {"Principal", "Funcionário", "Observações"}},
    };
    int i = 0;
    for (const Caso &c : casos) {
        editor->btnIncluir->click();
        digitar(editor->edtNOMECAD, QStringLiteral("Pessoa %1").arg(++i));
        classificar(editor, QString::fromUtf8(c.texto));
        // Checked once from the typed text and once more after the save, so the tabs must agree
        // whether they follow the text or the stored classes.
        EXPECT_EQ(guiasVisiveis(editor), c.guias) << c.texto;
        editor->btnAplicar->click();
        const int n = numero(editor);
        ASSERT_GT(n, 0) << c.texto << mostrado().toStdString();
        EXPECT_EQ(classes(n), c.linhas) << c.texto;
        EXPECT_EQ(guiasVisiveis(editor), c.guias) << c.texto << " after reloading";
    }
    // "Funcionário" alone writes no employee row until something is typed on its tab.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from [Funcionário]")), 0);
    // The one driver row is from the second case. Unlike the employee role, this one gets its row
    // from the class alone.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Motorista")), 1);

    // A name that is not a class.
    editor->btnIncluir->click();
    presenter.answers = {ui::ModalResult::Yes};
    digitar(editor->edtClassificacao, QStringLiteral("Cliente; Gerente"));
    try {
        // The exit handler is called directly so that its exception reaches this try block.
        editor->edtClassificacaoExit();
        ADD_FAILURE() << "accepted";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Classe Gerente não existe"));
    }

    // Removing "Cliente" from a new registration cancels its appended row.
    presenter.answers = {ui::ModalResult::Yes};
    editor->btnIncluir->click();
    digitar(editor->edtNOMECAD, QStringLiteral("Desistente"));
    classificar(editor, QStringLiteral("Cliente"));
    // Naming the class has already put a client row into insert state, before any save. That
    // pending row is what the next step must cancel.
    EXPECT_EQ(editor->qryCliente.state(), db::DatasetState::Insert);
    classificar(editor, QString());
    EXPECT_NE(editor->qryCliente.state(), db::DatasetState::Insert);
    EXPECT_TRUE(editor->qryCliente.isEmpty());
    EXPECT_FALSE(guiasVisiveis(editor).contains(QStringLiteral("Cliente")));
    editor->btnAplicar->click();
    const int desistente = numero(editor);
    ASSERT_GT(desistente, 0) << mostrado().toStdString();
    // The registration itself is saved; the cancelled role must not slip into the table along with
    // it.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from CLIENTE where CLIENTE=%1").arg(desistente)), 0);

    // On a saved registration the role row stays; only its class goes.
    editor->DefinirTextoDaChave(QString::number(1));
    editor->BuscarRegistroDaChave();
    ASSERT_EQ(editor->edtClassificacao->text(), QStringLiteral("Cliente;Fornecedor"));
    classificar(editor, QStringLiteral("Fornecedor"));
    EXPECT_FALSE(guiasVisiveis(editor).contains(QStringLiteral("Cliente")));
    editor->btnAplicar->click();
    EXPECT_EQ(classes(1), QStringList{QStringLiteral("Fornecedor")}) << mostrado().toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from CLIENTE where CLIENTE=1")), 1);
    // Added back, the stored client row shows again as it was, without defaults.
    executar(QStringLiteral("update CLIENTE set SIGLACLI='Guardada', ENDCOB=null where CLIENTE=1"));
    classificar(editor, QStringLiteral("Fornecedor;cliente"));
    // A second row in insert state would mean the editor had overlooked the stored client and
    // appended another one for the same number.
    EXPECT_NE(editor->qryCliente.state(), db::DatasetState::Insert);
    EXPECT_TRUE(guiasVisiveis(editor).contains(QStringLiteral("Cliente")));
    editor->btnAplicar->click();
    EXPECT_EQ(classes(1), (QStringList{QStringLiteral("Cliente"), QStringLiteral("Fornecedor")})) << mostrado().toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from CLIENTE where CLIENTE=1")), 1);
    EXPECT_EQ(texto(QStringLiteral("select SIGLACLI from CLIENTE where CLIENTE=1")), QStringLiteral("Guardada"));
}

// The classes' upkeep: a rename reaches every registration, a class in use stays, a removal is
// asked first.
TEST_F(EditorDeCadastro, ClassesRenomeadasEmTodosOsCadastrosERemocaoSegura)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    executar(QStringLiteral("insert into Classe (Nome) values ('Parceiro'), ('Visitante')"));
    // The classes were inserted past the editor, whose data set still holds the rows it read on
    // opening. Closing and opening it reads them again, so that "Parceiro" is accepted as a class.
    editor->qryClasse.close();
    editor->qryClasse.open();
    for (const char *nome : {"Primeiro parceiro", "Segundo parceiro"}) {
        editor->btnIncluir->click();
        digitar(editor->edtNOMECAD, QString::fromUtf8(nome));
        classificar(editor, QStringLiteral("Parceiro"));
        editor->btnAplicar->click();
    }
    // These two rows are the ground for the rest: the rename must reach both, and the removal must
    // be refused because of them.
    ASSERT_EQ(contar(QStringLiteral("select count(*) from ClassCad where Classe='Parceiro'")), 2) << mostrado().toStdString();

    // The dialog opens on a registration with no class.
    editor->btnIncluir->click();
    QStringList direita;
    // Selects exactly one entry by its full name, clearing the earlier selection first because
    // rename and removal need a single one. It returns false when the name is not listed, which is
    // later used to show that a removed class has left the list.
    const auto escolher = [](QListWidget *lista, const QString &nome) {
        lista->clearSelection();
        const QList<QListWidgetItem *> itens = lista->findItems(nome, Qt::MatchExactly);
        if (itens.isEmpty())
            return false;
        itens.first()->setSelected(true);
        return true;
    };
    {
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            // A window of another type, such as an unexpected message, is answered with Cancel, so
            // the callback touches the class dialog's members only when it has that dialog.
            auto *d = qobject_cast<TClassificacaoCadastro *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            // Called by hand before the list is read, so the entries copied below are those the
            // dialog offers at opening, ahead of the rename.
            d->FormShow();
            QListWidget *lista = d->dlsClasses->lbxDireita;
            for (int i = 0; i < lista->count(); ++i)
                direita << lista->item(i)->text();
            EXPECT_TRUE(escolher(lista, QStringLiteral("Parceiro")));
            // Brings the buttons in step with the selection just made; their state is read
            // straight afterwards.
            d->Ajustar();
            EXPECT_TRUE(d->btnAlterar->isEnabled());
            // Replaces the question for the new name, so no input window opens. The function also
            // checks that the dialog passes the selected class as the current name.
            d->PedirNome = [](const QString &atual) {
                EXPECT_EQ(atual, QStringLiteral("Parceiro"));
                return QStringLiteral("Associado");
            };
            d->btnAlterar->click();
            // A class two registrations have cannot go.
            EXPECT_TRUE(escolher(lista, QStringLiteral("Associado")));
            // The answer is Yes on purpose: if the class stays, it is because two registrations
            // have it and not because the operator declined.
            presenter.answers = {ui::ModalResult::Yes};
            d->btnRemover->click();
            // An unused one goes only when confirmed.
            EXPECT_TRUE(escolher(lista, QStringLiteral("Visitante")));
            presenter.answers = {ui::ModalResult::No};
            d->btnRemover->click();
            EXPECT_EQ(contar(QStringLiteral("select count(*) from Classe where Nome='Visitante'")), 1);
            // Chosen again because the declined removal left the class in place. With Yes this
            // time, the search after it must fail.
            EXPECT_TRUE(escolher(lista, QStringLiteral("Visitante")));
            presenter.answers = {ui::ModalResult::Yes};
            d->btnRemover->click();
            EXPECT_FALSE(escolher(lista, QStringLiteral("Visitante")));
            // Two selected: neither rename nor removal.
            lista->clearSelection();
            lista->item(0)->setSelected(true);
            lista->item(1)->setSelected(true);
            d->Ajustar();
            EXPECT_FALSE(d->btnAlterar->isEnabled());
            EXPECT_FALSE(d->btnRemover->isEnabled());
            // The dialog is left with Cancel, yet the counts below find the rename and the removal
            // stored. Both take effect at their buttons; Cancel concerns only the choice of
            // classes for the registration.
            return int(ui::ModalResult::Cancel);
        });
        presenter.shown.clear();
        editor->edtClassificacaoButtonClick();
    }
    // The names were copied before the rename, so the old one must be among them.
    EXPECT_TRUE(direita.contains(QStringLiteral("Parceiro")));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Classe where Nome='Parceiro'")), 0) << mostrado().toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Classe where Nome='Associado'")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from ClassCad where Classe='Associado'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from ClassCad where Classe='Parceiro'")), 0);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("A classe Associado está em 2 cadastro(s) e não pode ser removida")))
        << mostrado().toStdString();
    EXPECT_EQ(contar(QStringLiteral("select count(*) from Classe where Nome='Visitante'")), 0);
    // The renamed class is a class for the registrations that have it.
    editor->DefinirTextoDaChave(QStringLiteral("1"));
    editor->BuscarRegistroDaChave();
    EXPECT_EQ(editor->edtClassificacao->text(), QStringLiteral("Associado"));
    EXPECT_NO_THROW(editor->edtClassificacaoExit());
    // The chosen classes come back into the text.
    {
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *d = qobject_cast<TClassificacaoCadastro *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            // The left list holds the registration's own classes. Adding one there and answering
            // Ok passes the whole left list back to the text, as the line after the dialog shows.
            EXPECT_EQ(d->dlsClasses->TextosDaEsquerda(), QStringList{QStringLiteral("Associado")});
            d->dlsClasses->AdicionarAEsquerda(QStringLiteral("Cliente"), true);
            return int(ui::ModalResult::Ok);
        });
        editor->edtClassificacaoButtonClick();
    }
    EXPECT_EQ(editor->edtClassificacao->text(), QStringLiteral("Associado;Cliente"));
    editor->btnAplicar->click();
    EXPECT_EQ(classes(1), (QStringList{QStringLiteral("Associado"), QStringLiteral("Cliente")})) << mostrado().toStdString();
}

// "&Localizar" lists the registrations by the window's statement and loads the one chosen.
TEST_F(EditorDeCadastro, LocalizarCarregaOCadastroEscolhido)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // Both numbers go into the one column CGCCPF: 14 digits for registration 7, a CNPJ, and 11
    // digits for registration 8, a CPF. The list has to part them into two columns.
    executar(QStringLiteral("insert into Cadastro (Numcad, Nomecad, CGCCPF, Email) values (7, 'Empresa Sete', "
                            "'11222333000181', 'sete@exemplo.com'), (8, 'Pessoa Oito', '52998224725', null)"));
    QStringList colunas;
    {
        ui::ScopedModalRunner escolher([&](QWidget *w) {
            auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            if (!grade)
                return int(ui::ModalResult::Cancel);
            db::Dataset &lista = grade->Frame->qryEdicao;
            EXPECT_TRUE(lista.isActive()) << mostrado().toStdString();
            // An EXPECT does not stop the callback, and an ASSERT cannot be used in a function
            // that returns a value. This return keeps the lines below from reading a closed data
            // set.
            if (!lista.isActive())
                return int(ui::ModalResult::Cancel);
            colunas = lista.fieldNames();
            // Leaves the list on registration 8. The Ok at the end takes the row the list stands
            // on, so the editor must then show that registration and not the first one.
            EXPECT_TRUE(lista.locate(QStringLiteral("Nº Cadastral"), 8));
            EXPECT_EQ(lista.fieldByName(QStringLiteral("CPF")).asString(), QStringLiteral("52998224725"));
            // An 11-digit number fills the CPF column and leaves the CNPJ column null, not empty
            // text.
            EXPECT_TRUE(lista.fieldByName(QStringLiteral("CNPJ")).isNull());
            return int(ui::ModalResult::Ok);
        });
        editor->btnLocalizar->click();
    }
    EXPECT_TRUE(colunas.contains(QStringLiteral("e-mail"))) << colunas.join(u',').toStdString();
    EXPECT_EQ(editor->edtNOMECAD->text(), QStringLiteral("Pessoa Oito")) << mostrado().toStdString();
    EXPECT_EQ(editor->edtNumcad->text(), QStringLiteral("8"));
}

// The driver's third reference name and the identity card's issuing place have their own columns.
TEST_F(EditorDeCadastro, MotoristaGuardaReferenciaELocalDeEmissaoEmColunasProprias)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    digitar(editor->edtNOMECAD, QStringLiteral("José Motorista"));
    classificar(editor, QStringLiteral("Motorista"));
    // The values typed on this tab all differ, so one written into a neighbouring column would be
    // noticed in the checks at the end.
    digitar(editor->edtReferencia3, QStringLiteral("Maria Referência"));
    digitar(edicao(editor, "edtTelefoneReferencia3"), QStringLiteral("31999990000"));
    digitar(editor->edtLocalEmissaoRG, QStringLiteral("SSP/MG"));
    escrever(editor->edtCidadeEmissaoCNH, QStringLiteral("Contagem"));
    editor->dtsMotorista.notifyUpdateData();
    editor->btnAplicar->click();
    const int n = numero(editor);
    ASSERT_GT(n, 0) << mostrado().toStdString();
    // The brackets quote the column names, which hold accented letters. The first arg puts in the
    // column and the second the registration's number.
    const QString sql = QStringLiteral("select [%1] from Motorista where motorista=%2");
    EXPECT_EQ(texto(sql.arg(QStringLiteral("Referência3")).arg(n)), QStringLiteral("Maria Referência"));
    EXPECT_EQ(texto(sql.arg(QStringLiteral("TelefoneReferência3")).arg(n)), QStringLiteral("31999990000"));
    EXPECT_EQ(texto(sql.arg(QStringLiteral("LocalEmissãoRG")).arg(n)), QStringLiteral("SSP/MG"));
    EXPECT_EQ(texto(sql.arg(QStringLiteral("CidadeEmissãoCNH")).arg(n)), QStringLiteral("Contagem"));
}

// An administrator locks the job-function list; after reopening a new function is refused and
// a listed one still taken. A plain operator cannot lock it nor edit its options.
TEST_F(EditorDeCadastro, ListaDeFuncoesTravadaPeloAdministrador)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // Saves a new employee and returns the job function as stored for the number the editor then
    // shows. A refused function gives an empty text, which is how the locked list is told from the
    // open one further down.
    const auto novoFuncionario = [&](const QString &nome, const QString &funcao) {
        editor->btnIncluir->click();
        digitar(editor->edtNOMECAD, nome);
        classificar(editor, QStringLiteral("Funcionário"));
        digitar(editor->edtFuncao, funcao);
        // Hands the box's text to the data set as leaving the box would, so a locked list can
        // refuse it before the save.
        editor->edtFuncao->Link()->commit();
        editor->btnAplicar->click();
        return texto(QStringLiteral("select [Função] from [Funcionário] where NUMFUN=%1").arg(numero(editor)));
    };
    EXPECT_EQ(novoFuncionario(QStringLiteral("Ana"), QStringLiteral("Pedreiro")), QStringLiteral("Pedreiro")) << mostrado().toStdString();
    // The new function is in the list after the save.
    EXPECT_TRUE(editor->qryFuncao.locate(QStringLiteral("Função"), QStringLiteral("Pedreiro")));

    // The menu's items get their enabled and checked state when it pops up, so the handler is
    // called before either state is read.
    editor->ppmOpcoesCampoPopup();
    EXPECT_TRUE(editor->opmNaoPermitirMaisOpcoes->isEnabled());
    EXPECT_FALSE(editor->opmNaoPermitirMaisOpcoes->isChecked());
    editor->opmNaoPermitirMaisOpcoesClick();
    EXPECT_TRUE(editor->opmNaoPermitirMaisOpcoes->isChecked());
    // The lock is stored as a line of text, box name, equals sign, choice, within the single row
    // kept for this window.
    EXPECT_TRUE(texto(QStringLiteral("select Opções from Opções where Identificador='EdicaoCadastro'"))
                    .contains(QStringLiteral("edtFuncao=Não permitir mais opções")));
    // Another workstation opens the list again meanwhile: closing this editor keeps its change,
    // and it closes the list again only from the list as stored.
    const QString deOutraEstacao = QStringLiteral("update Opções set Opções = :OPCOES where Identificador='EdicaoCadastro'");
    db::Params outra;
    outra.add(db::Param(QStringLiteral("OPCOES"))).setValue(QStringLiteral("edtFuncao=Permitir mais opções"));
    // Written past the open editor, whose own memory still says the list is locked. If closing
    // wrote that memory back, the other station's change would be lost.
    ModuloDados->Empresa.execute(deOutraEstacao, outra);
    editor->close();
    // Trimmed because the check concerns the option's line, not a line break that may follow it.
    EXPECT_EQ(texto(QStringLiteral("select Opções from Opções where Identificador='EdicaoCadastro'")).trimmed(),
              QStringLiteral("edtFuncao=Permitir mais opções"));

    editor = abrirEditor();
    ASSERT_NE(editor, nullptr);
    editor->ppmOpcoesCampoPopup();
    // The reopened editor must show the list as open, which proves that it read the stored text
    // and not the choice made in the earlier window.
    EXPECT_FALSE(editor->opmNaoPermitirMaisOpcoes->isChecked());
    editor->opmNaoPermitirMaisOpcoesClick();
    editor = abrirEditor();
    ASSERT_NE(editor, nullptr);
    editor->ppmOpcoesCampoPopup();
    EXPECT_TRUE(editor->opmNaoPermitirMaisOpcoes->isChecked());
    // This function has not been used before, so the locked list refuses it and the column stays
    // empty. The next one was saved while the list was still open and is therefore accepted.
    EXPECT_EQ(novoFuncionario(QStringLiteral("Bruno"), QStringLiteral("Mestre de obras")), QString());
    EXPECT_EQ(novoFuncionario(QStringLiteral("Carla"), QStringLiteral("Pedreiro")), QStringLiteral("Pedreiro"));
    // The administrator's main window has to go before another operator signs in, and its editors
    // go with it.
    janela.reset();

    // This operator gets the right to the registration window, so the editor opens. What is
    // refused below depends on not being an administrator.
    operador(QStringLiteral("joao"), QStringLiteral("G1"), {QStringLiteral("CadastroGeralEdicao")});
    abrir(QStringLiteral("joao"), QStringLiteral("senha-joao"));
    editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    editor->ppmOpcoesCampoPopup();
    EXPECT_FALSE(editor->opmNaoPermitirMaisOpcoes->isEnabled());
    EXPECT_FALSE(editor->opmEditarOpcoes->isEnabled());
    // A disabled item stops the mouse and the keyboard, but not a direct call. The handlers must
    // therefore check the operator themselves and throw.
    EXPECT_THROW(editor->opmNaoPermitirMaisOpcoesClick(), EErro);
    EXPECT_THROW(editor->opmEditarOpcoesClick(), EErro);
    // Both refused calls must leave the stored option as the administrator set it.
    EXPECT_TRUE(texto(QStringLiteral("select Opções from Opções where Identificador='EdicaoCadastro'"))
                    .contains(QStringLiteral("edtFuncao=Não permitir mais opções")));
}

// The dialog of the documents' editors and of the creator by name.
TEST_F(EditorDeCadastro, ModoDialogoGravaComOKECancelarNaoGrava)
{
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    digitar(editor->edtNOMECAD, QStringLiteral("Original"));
    editor->btnAplicar->click();
    const int n = numero(editor);
    ASSERT_GT(n, 0) << mostrado().toStdString();
    // The editor goes before the dialog is made, so the name read there comes from the database
    // and not from a window still open on the same registration.
    delete editor;

    // By name, with the number: a dialog on that registration.
    QWidget *criada = CriarFormPorNome(QStringLiteral("EdicaoCadastro"), janela.get(), {n}, 1);
    auto *dialogo = qobject_cast<TEdicaoCadastro *>(criada);
    ASSERT_NE(dialogo, nullptr) << mostrado().toStdString();
    // The dialog is read after it closes and is deleted by the test. Were it to free itself on
    // closing, that later delete would hit a destroyed object.
    dialogo->LiberarAoFechar = false;
    // isVisibleTo tells whether the button would show once the dialog does. The dialog has not
    // been shown yet, so isVisible() would be false for every button.
    EXPECT_FALSE(dialogo->btnLocalizar->isVisibleTo(dialogo));
    EXPECT_FALSE(dialogo->btnIncluir->isVisibleTo(dialogo));
    EXPECT_FALSE(dialogo->btnExcluir->isVisibleTo(dialogo));
    EXPECT_EQ(dialogo->btnAplicar->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialogo->btnCancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(dialogo->edtNumcad->isEnabled());
    EXPECT_EQ(dialogo->edtNOMECAD->text(), QStringLiteral("Original"));
    // "OK" left of "Cancelar", the pair in the middle of the bottom panel.
    dialogo->resize(820, 600);
    dialogo->show();
    // The layout places the buttons while events are handled. Without this step the positions
    // measured below could still be those from before the resize.
    QApplication::processEvents();
    // Both buttons are measured in the bottom panel's coordinates, so they can be compared with
    // the panel's middle whatever widget they sit in.
    const QRect ok(dialogo->btnAplicar->mapTo(dialogo->pnlInferior, QPoint()), dialogo->btnAplicar->size());
    const QRect cancelar(dialogo->btnCancelar->mapTo(dialogo->pnlInferior, QPoint()), dialogo->btnCancelar->size());
    const int meio = dialogo->pnlInferior->width() / 2;
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1. A button from 100
    // with width 80 ends at 179; with the next one at 190 the gap is 190 - 179 - 1 = 10, and its
    // middle lies at 179 + 1 + 5 = 185.
    const int intervalo = cancelar.left() - ok.right() - 1;
    EXPECT_GT(intervalo, 0);
    EXPECT_NEAR(ok.right() + 1 + intervalo / 2, meio, 2) << ok.right() << " " << cancelar.left() << " " << meio;
    // Shown above just to be measured; hidden again so that the modal run starts from a closed
    // window.
    dialogo->hide();
    int resultado = 0;
    {
        ui::ScopedModalRunner executar([&](QWidget *w) {
            digitar(dialogo->edtNOMECAD, QStringLiteral("Alterado pelo OK"));
            dialogo->btnAplicar->click();
            // Returns the result the click has left on the dialog instead of a fixed value, so the
            // check for Ok below tests the button.
            return ui::modalResult(w);
        });
        resultado = ui::runModal(dialogo);
    }
    EXPECT_EQ(resultado, int(ui::ModalResult::Ok)) << mostrado().toStdString();
    EXPECT_EQ(texto(QStringLiteral("select Nomecad from Cadastro where Numcad=%1").arg(n)), QStringLiteral("Alterado pelo OK"));
    delete dialogo;

    // From a document: "Cancelar" closes without saving.
    {
        // Answers a question the editor may put before it drops the typed change, so closing can
        // go on.
        presenter.answers = {ui::ModalResult::Yes};
        ui::ScopedModalRunner executar([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoCadastro *>(w);
            if (!e)
                return int(ui::ModalResult::Cancel);
            EXPECT_TRUE(e->btnAplicar->isEnabled());
            digitar(e->edtNOMECAD, QStringLiteral("Não gravado"));
            e->btnCancelar->click();
            return ui::modalResult(w);
        });
        TEdicaoCadastro::EditarCadastroDoDocumento(n, nullptr);
    }
    // The name is still the one saved by the dialog before, so nothing typed ahead of "Cancelar"
    // reached the table.
    EXPECT_EQ(texto(QStringLiteral("select Nomecad from Cadastro where Numcad=%1").arg(n)), QStringLiteral("Alterado pelo OK"));
    // And "OK" saves.
    {
        ui::ScopedModalRunner executar([&](QWidget *w) {
            auto *e = qobject_cast<TEdicaoCadastro *>(w);
            if (!e)
                return int(ui::ModalResult::Cancel);
            digitar(e->edtNOMECAD, QStringLiteral("Gravado pelo documento"));
            e->btnAplicar->click();
            return ui::modalResult(w);
        });
        TEdicaoCadastro::EditarCadastroDoDocumento(n, nullptr);
    }
    EXPECT_EQ(texto(QStringLiteral("select Nomecad from Cadastro where Numcad=%1").arg(n)), QStringLiteral("Gravado pelo documento"));
    try {
        // No registration has this number. The call must fail with a message and not open an empty
        // editor, which could be taken for a new registration.
        TEdicaoCadastro::EditarCadastroDoDocumento(9999, nullptr);
        ADD_FAILURE() << "opened";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro não encontrado"));
    }
}

// Only the category and cost-centre look-ups may be missing: the window opens with their boxes
// disabled. Any other data set that cannot be opened stops the window, and the operator reads
// why.
TEST_F(EditorDeCadastro, SoCategoriaECentroDeCustoPodemFaltar)
{
    // The tables are dropped before the editor opens, because the boxes are enabled or disabled
    // according to what could be opened then. EVENTO stands behind the category box and LCBA9
    // behind the cost-centre box.
    executar(QStringLiteral("drop table EVENTO"));
    executar(QStringLiteral("drop table LCBA9"));
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(editor->edtCONTAEV->isEnabled());
    EXPECT_FALSE(editor->edtCONTACC->isEnabled());
    EXPECT_TRUE(editor->edtNOMECAD->isEnabled());

    executar(QString::fromUtf8("drop table \"Convênio\""));
    presenter.shown.clear();
    // The first two tables are still gone here, yet the window opened without them. The refusal is
    // therefore due to this third table.
    EXPECT_EQ(abrirEditor(), nullptr);
    // The message must name what could not be opened, since the operator sees nothing else of the
    // window.
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Convênio"))) << mostrado().toStdString();
}

}

namespace {
// Runs one statement in the general database over a connection of its own, closed again before the
// editor is opened. The company's connection text is reused with another catalog, so server and
// sign-in stay the same.
void NoGeral(const QString &conexaoDaEmpresa, const QString &sql)
{
    db::Connection c;
    // QString::replace changes the text in place, so it works on a copy and the caller's constant
    // stays as it is.
    c.setConnectionString(QString(conexaoDaEmpresa).replace(QStringLiteral("Initial Catalog=Empresa"), QStringLiteral("Initial Catalog=TabelasQVR")));
    c.open();
    c.execute(sql);
    c.close();
}
}

// A class refused in "Classificação" stays to be mended until Esc gives it up, so the boxes
// after it take their codes again: a category and a cost centre show their names; a seller's
// code of a person without that role is refused by the box's caption and stays to be mended.
TEST_F(EditorDeCadastro, ClasseRecusadaSaiComEscEOsCodigosDasListasMostramONome)
{
    executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')"));
    executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')"));
    // Registration 70 becomes a full seller: its class goes into the general database and its
    // VENDEDOR row into the company's. Registration 71 gets neither, so it exists as a person but
    // not as a seller.
    NoGeral(conexao(kAdmin, kSenha), QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (70, 'Ana Vendedora')"));
    NoGeral(conexao(kAdmin, kSenha), QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (70, 'Vendedor')"));
    NoGeral(conexao(kAdmin, kSenha), QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (71, 'Sem Papel')"));
    executar(QStringLiteral("insert into VENDEDOR (numcad) values (70)"));
    TEdicaoCadastro *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    editor->btnIncluir->click();
    classificar(editor, QStringLiteral("Cliente"));
    // Kept before the wrong class is typed: this is the text Esc has to bring back.
    const QString classes = editor->edtClassificacao->text();

    digitar(editor->edtClassificacao, QStringLiteral("Gerente"));
    // The refused text stays in the box, so a second exit would fail in the same way. The Esc that
    // follows is the way out without finding a valid class.
    EXPECT_THROW(editor->edtClassificacaoExit(), EErro);
    QTest::keyClick(editor->edtClassificacao, Qt::Key_Escape);
    EXPECT_EQ(editor->edtClassificacao->text(), classes) << "Esc gives the refused class up";
    // With the earlier text back, leaving the box must pass again; otherwise the codes typed below
    // could not be reached.
    EXPECT_NO_THROW(editor->edtClassificacaoExit());

    // The refused seller comes before the accepted one on the same box, so the last case also
    // shows that a valid code can replace a refused one still standing there.
    const struct {
        TDBEdicao *codigo;
        TDBEdicaoPesquisa *nome;
        const char *digitado;
        const char *mostrado;  // empty: refused
    } casos[] = {
        {editor->edtCONTAEV, editor->cbxCONTAEV, "1", "Despesas"},
        {editor->edtCONTACC, editor->cbxCONTACC, "ADM", "Administração"},
        {editor->edtVendedorCliente, editor->cbxVendedorCliente, "71", ""},
        {editor->edtVendedorCliente, editor->cbxVendedorCliente, "70", "Ana Vendedora"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        presenter.shown.clear();
        digitar(c.codigo, QString::fromUtf8(c.digitado));
        // Does what leaving the box does and returns whether the code was taken, so no change of
        // focus is needed.
        const bool aceito = c.codigo->Link()->commit();
        // Tests the first character of the expected name: an empty text begins with the
        // terminating zero and selects the refused branch.
        if (*c.mostrado) {
            EXPECT_TRUE(aceito) << mostrado().toStdString();
            EXPECT_EQ(c.nome->currentText(), QString::fromUtf8(c.mostrado));
        } else {
            EXPECT_FALSE(aceito);
            // The whole list is compared, so the refusal must be shown exactly once and with
            // nothing beside it. It uses the box's caption, not the column's name.
            EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Valor informado no campo Vendedor não é permitido")});
            EXPECT_EQ(c.codigo->text(), QString::fromUtf8(c.digitado)) << "the code stays to be mended";
        }
    }
}
