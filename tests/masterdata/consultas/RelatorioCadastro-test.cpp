// The general register as a list and as labels, from the menu: the class chosen restricts the
// rows and the options line, each kind keeps its own options in the workstation's general key,
// and the labels have neither an Elementos tab nor an options line.
#include "Consultas.h"

#include "masterdata/consultas/EtiquetaCadastro.h"
#include "masterdata/consultas/RelatorioCadastro.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace {

QStringList numeros(db::Dataset &d)
{
    QStringList r;
    for (d.first(); !d.eof(); d.next())
        r << d.fieldByName(QStringLiteral("Número do cadastro")).asString();
    r.sort();
    return r;
}

class RelatorioCadastro : public Consultas {
protected:
    void classes()
    {
        cadastros();
        geral(QStringLiteral("insert into Classe (Nome) values ('Cliente'), ('Fornecedor')"));
        geral(QStringLiteral("insert into CLASSCAD (NUMCAD, Classe) values (10, 'Cliente'), (11, 'Cliente'), (20, 'Fornecedor')"));
    }
    static db::Dataset &cadastroDa(TVisualizacaoDeRelatorio *tela)
    {
        if (auto *lista = qobject_cast<TRelatorioCadastroVisualizacao *>(tela))
            return lista->Cadastro;
        return static_cast<TEtiquetaCadastroVisualizacao *>(tela)->Cadastro;
    }
};

TEST_F(RelatorioCadastro, ClasseEscolhidaRestringeListaEOpcoes)
{
    classes();
    auto *janela = peloMenu<TRelatorioCadastro>("CadastroGeralListagem");
    ASSERT_NE(janela, nullptr);
    std::unique_ptr<TRelatorioCadastro> dono(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Relatório - Cadastro geral"));
    EXPECT_TRUE(janela->pgcInfo->isTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos)));
    EXPECT_FALSE(janela->edtClasse->isEnabled());
    EXPECT_EQ(janela->edtClasse->count(), 2);

    struct Caso {
        bool filtra;
        const char *classe;
        QStringList esperados;
        const char *opcoes;
    } casos[] = {
        {false, "", {"10", "11", "12", "20", "30"}, ""},
        {true, "Cliente", {"10", "11"}, "Mostrar apenas Cliente"},
        {true, "", {}, "Mostrar apenas "},
    };
    for (const Caso &c : casos) {
        janela->cbxFiltraClasse->setChecked(c.filtra);
        EXPECT_EQ(janela->edtClasse->isEnabled(), c.filtra);
        janela->edtClasse->setEditText(QString::fromUtf8(c.classe));
        if (c.esperados.isEmpty())
            presenter.answers << ui::ModalResult::Yes;   // "Nenhum registro foi selecionado. Continuar ?"
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        ASSERT_TRUE(tela);
        EXPECT_EQ(numeros(cadastroDa(tela.get())), c.esperados) << c.classe;
        EXPECT_EQ(janela->DescricaoDasOpcoes(), QString::fromUtf8(c.opcoes));
    }
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Nenhum registro foi selecionado. Continuar ?")});
    janela->cbxFiltraClasse->setChecked(true);
    janela->edtClasse->setEditText(QStringLiteral("Fornecedor"));
    janela->GravarMemorias();
    dono.reset();

    // The labels keep their own options and print no options line.
    auto *etiquetas = peloMenu<TRelatorioCadastro>("CadastroGeralEtiquetaGeral");
    ASSERT_NE(etiquetas, nullptr);
    std::unique_ptr<TRelatorioCadastro> outroDono(etiquetas);
    EXPECT_EQ(etiquetas->windowTitle(), QStringLiteral("Etiqueta - Cadastro geral"));
    EXPECT_FALSE(etiquetas->pgcInfo->isTabVisible(etiquetas->pgcInfo->indexOf(etiquetas->pgnElementos)));
    EXPECT_FALSE(etiquetas->cbxFiltraClasse->isChecked());
    etiquetas->cbxFiltraClasse->setChecked(true);
    etiquetas->edtClasse->setEditText(QStringLiteral("Cliente"));
    EXPECT_EQ(etiquetas->DescricaoDasOpcoes(), QString());
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(etiquetas->Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(numeros(cadastroDa(tela.get())), (QStringList{"10", "11"}));
    etiquetas->GravarMemorias();
    outroDono.reset();

    // Each kind keeps its options under its own name in the workstation's general key, not
    // under the system and company database.
    struct Guardado {
        const char *janela;
        const char *classe;
    } guardados[] = {{"RelatorioCadastroRel", "Fornecedor"}, {"RelatorioCadastroEtq", "Cliente"}};
    for (const Guardado &g : guardados) {
        settings::FormStorage local(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")),
                                    QString::fromLatin1(g.janela));
        EXPECT_TRUE(local.readBoolean(QStringLiteral("cbxFiltraClasse.Checked"))) << g.janela;
        EXPECT_EQ(local.readStrings(QStringLiteral("Info.Strings")),
                  QStringList{QStringLiteral("Classe=") + QString::fromUtf8(g.classe)}) << g.janela;
        settings::FormStorage daEmpresa(std::make_shared<settings::RegistryStorage>(ObterRaizRegistro()),
                                        QString::fromLatin1(g.janela));
        EXPECT_FALSE(daEmpresa.storage()->valueExists(daEmpresa.propertyPath(QStringLiteral("cbxFiltraClasse.Checked"))))
            << g.janela;
    }

    // Opened again, each kind shows the options last chosen for it.
    struct Reaberto {
        const char *tipo;
        const char *classe;
    } reabertos[] = {{"Relatorio", "Fornecedor"}, {"Etiqueta", "Cliente"}};
    for (const Reaberto &r : reabertos) {
        TRelatorioCadastro outra(nullptr, QString::fromLatin1(r.tipo));
        EXPECT_TRUE(outra.cbxFiltraClasse->isChecked()) << r.tipo;
        EXPECT_TRUE(outra.edtClasse->isEnabled()) << r.tipo;
        EXPECT_EQ(outra.edtClasse->currentText(), QString::fromUtf8(r.classe)) << r.tipo;
    }

    // Unticked and saved, the listing opens unticked while the labels keep theirs.
    {
        TRelatorioCadastro lista(nullptr, QStringLiteral("Relatorio"));
        lista.cbxFiltraClasse->setChecked(false);
        lista.GravarMemorias();
    }
    TRelatorioCadastro lista(nullptr, QStringLiteral("Relatorio"));
    EXPECT_FALSE(lista.cbxFiltraClasse->isChecked());
    EXPECT_FALSE(lista.edtClasse->isEnabled());
    TRelatorioCadastro etiqueta(nullptr, QStringLiteral("Etiqueta"));
    EXPECT_TRUE(etiqueta.cbxFiltraClasse->isChecked());
    EXPECT_EQ(etiqueta.edtClasse->currentText(), QStringLiteral("Cliente"));
}

TEST_F(RelatorioCadastro, EtiquetaSemTurmasSaiUmaVezPorPessoa)
{
    classes();
    empresa(QStringLiteral("insert into Especialização (Código, Descrição, Status) values ('E1', 'Administração', 'A')"));
    empresa(QStringLiteral("insert into Turma (Código, Descrição, Área, Status) values ('T01', 'Gestão', 'E1', 'A'), "
                           "('T02', 'Vendas', 'E1', 'A')"));
    empresa(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno) values ('T01', 11), ('T02', 11)"));
    // With training classes a label per class; without them one per person, the columns null.
    for (const bool turmas : {true, false}) {
        DefinirPersonalizacaoCliente(10, turmas);
        TRelatorioCadastro etiquetas(nullptr, QStringLiteral("Etiqueta"));
        etiquetas.cbxFiltraClasse->setChecked(true);
        etiquetas.edtClasse->setEditText(QStringLiteral("Cliente"));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(etiquetas.Visualizar());
        ASSERT_TRUE(tela);
        db::Dataset &cadastro = cadastroDa(tela.get());
        const QStringList esperados = turmas ? QStringList{"10", "11", "11"} : QStringList{"10", "11"};
        EXPECT_EQ(numeros(cadastro), esperados);
        ASSERT_NE(cadastro.findField(QStringLiteral("Turma")), nullptr) << "stored models still find the column";
        ASSERT_TRUE(cadastro.locate(QStringLiteral("Número do cadastro"), 11));
        EXPECT_EQ(cadastro.fieldByName(QStringLiteral("Turma")).isNull(), !turmas);
    }
}

}
