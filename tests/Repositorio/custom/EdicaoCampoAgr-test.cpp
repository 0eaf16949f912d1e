// The field editor: a new field's legend and name follow its description until changed by
// hand, its size and mask follow the type, OK stores the row with its column, a dictionary
// field is only widened, and only an administrator opens it.
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/EdicaoObjeto.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Dicionario.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

using testes_custom::MensagemDe;
using testes_custom::Numero;

class EdicaoDoCampo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        Criar(testes_custom::TabelasDaFrente() + QStringLiteral(
            "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
            "('Frente', 'Nome', 'Nome', 'C', 40, 0, 10);"
            "CREATE TABLE Frente (idFrente INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(40));"
            "CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT);"
            "CREATE TABLE Endereco (idEndereco INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT);"));
    }
    static bool TemColuna(const QString &tabela, const QString &coluna)
    {
        const auto info = ModuloDados->Empresa.catalog().table(tabela);
        if (!info)
            return false;
        for (const auto &c : info->columns)
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

TEST_F(EdicaoDoCampo, NovoCampoSegueADescricaoEOTipoEGravaComSuaColuna)
{
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QString(), 10);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Novo campo para Frentes [Frente]"));
    EXPECT_EQ(janela.edtOrdem->value(), 20);
    EXPECT_EQ(janela.Tipo(), u'C');
    EXPECT_EQ(janela.edtTamanho->value(), 30);
    janela.edtDescricao->setText(QStringLiteral("Valor do frete"));
    EXPECT_EQ(janela.edtTitulo->text(), QStringLiteral("Valor do frete"));
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("ValorDoFrete"));

    // The type: N without decimals gives 12,2 and its mask; back to C keeps the size and drops
    // the rest.
    janela.DefinirTipo(u'N');
    EXPECT_EQ(janela.edtTamanho->value(), 12);
    EXPECT_EQ(janela.edtDecimal->value(), 2);
    EXPECT_EQ(janela.edtMascara->text(), QStringLiteral("#,#0.00"));
    EXPECT_TRUE(janela.edtDecimal->isEnabled());
    janela.DefinirTipo(u'C');
    EXPECT_EQ(janela.edtTamanho->value(), 12);
    EXPECT_EQ(janela.edtDecimal->value(), 0);
    EXPECT_EQ(janela.edtMascara->text(), QString());
    EXPECT_FALSE(janela.edtDecimal->isEnabled());
    janela.DefinirTipo(u'D');
    EXPECT_EQ(janela.edtTamanho->value(), 0);
    EXPECT_FALSE(janela.edtTamanho->isEnabled());
    janela.DefinirTipo(u'N');
    EXPECT_EQ(janela.edtTamanho->value(), 12);
    EXPECT_EQ(janela.edtDecimal->value(), 2);

    ASSERT_TRUE(janela.Gravar()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Tabela='Frente' and Nome='ValorDoFrete' and "
                                    "Titulo='Valor do frete' and Tipo='N' and Tamanho=12 and Decimais=2 and Ordem=20")),
              1);
    EXPECT_TRUE(TemColuna(QStringLiteral("Frente"), QStringLiteral("ValorDoFrete")));
}

TEST_F(EdicaoDoCampo, OQueSeDigitaAMaoDeixaDeSeguir)
{
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QString(), 0);
    janela.edtDescricao->setText(QStringLiteral("Data"));
    janela.edtTitulo->setText(QStringLiteral("Entrega"));
    janela.edtDescricao->setText(QStringLiteral("Data da entrega"));
    EXPECT_EQ(janela.edtTitulo->text(), QStringLiteral("Entrega")) << "a legend typed by hand stays";
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("Entrega"));
    janela.edtNome->setText(QStringLiteral("DtEntrega"));
    janela.edtTitulo->setText(QStringLiteral("Entrega prevista"));
    EXPECT_EQ(janela.edtNome->text(), QStringLiteral("DtEntrega")) << "a name typed by hand stays";
}

TEST_F(EdicaoDoCampo, EdicaoCarregaARecusaDeixaAbertaEODicionarioSoAlarga)
{
    {
        TEdicaoCampoAgr janela(nullptr, QStringLiteral("Frente"), QStringLiteral("Nome"), 0);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Edição de campo para Frentes [Frente]"));
        EXPECT_FALSE(janela.edtNome->isEnabled());
        EXPECT_EQ(janela.edtTamanho->value(), 40);
        EXPECT_EQ(janela.edtOrdem->value(), 10);
        janela.edtTamanho->setValue(60);
        ASSERT_TRUE(janela.Gravar());
        EXPECT_EQ(Numero(QStringLiteral("select Tamanho from CampoAgr where Tabela='Frente' and Nome='Nome'")), 60);
    }
    // A character field of the dictionary's own table.
    QString campo;
    int tamanho = 0;
    const QString chave = TLibCamposAgregados::ObterCampoChave(QStringLiteral("COR"));
    for (const QString &c : TLibCamposAgregados::MontarListaDeNomesDeCampo(QStringLiteral("COR"))) {
        const TInfoCampoDicionario *dic = ObterInfoCampo(c, QStringLiteral("COR"));
        if (dic && dic->Tipo == 'C' && dic->Tamanho > 2 && c.compare(chave, Qt::CaseInsensitive) != 0) {
            campo = c;
            tamanho = dic->Tamanho;
            break;
        }
    }
    ASSERT_FALSE(campo.isEmpty());
    TEdicaoCampoAgr janela(nullptr, QStringLiteral("COR"), campo, 0);
    EXPECT_EQ(janela.edtTamanho->value(), tamanho) << "the dictionary's definition to start from";
    janela.edtTamanho->setValue(tamanho - 1);
    presenter.shown.clear();
    EXPECT_FALSE(janela.Gravar());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Tamanho mínimo deste campo é ") + QString::number(tamanho)});
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Tabela='COR'")), 0);
    janela.edtTamanho->setValue(tamanho + 5);
    ASSERT_TRUE(janela.Gravar()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Numero(QStringLiteral("select Tamanho from CampoAgr where Tabela='COR'")), tamanho + 5);
}

TEST_F(EdicaoDoCampo, OEditarDoCampoNasEntidadesAbreOEditorERecarrega)
{
    TEdicaoObjeto entidades(nullptr);
    entidades.Iniciar();
    entidades.edtNome->setCurrentText(QStringLiteral("Frente"));
    entidades.Raiz()->setExpanded(true);
    QTreeWidgetItem *nome = entidades.NoDaChave(QStringLiteral("Campo=Frente.Nome"));
    ASSERT_NE(nome, nullptr);
    entidades.tvObjTabela->setCurrentItem(nome);
    QString titulo;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *janela = qobject_cast<TEdicaoCampoAgr *>(w);
        if (!janela)
            return 0;
        titulo = janela->windowTitle();
        janela->edtTitulo->setText(QStringLiteral("Nome da frente"));
        return janela->Gravar() ? 1 : 0;
    });
    entidades.ipmEditarClick();
    EXPECT_EQ(titulo, QStringLiteral("Edição de campo para Frentes [Frente]"));
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from CampoAgr where Nome='Nome' and Titulo='Nome da frente'")), 1);
    EXPECT_EQ(entidades.MontarDica(entidades.NoDaChave(QStringLiteral("Campo=Frente.Nome"))).section(u'\r', 0, 0),
              QStringLiteral("Nome da frente"));

    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    const QString recusa = QStringLiteral("Somente um administrador pode usar a customização de entidades");
    EXPECT_EQ(MensagemDe([] { EditarCampoDaTabela(QStringLiteral("Frente"), QStringLiteral("Nome")); }), recusa);
    EXPECT_EQ(MensagemDe([] { IncluirCampoAgregado(QStringLiteral("Frente"), 10); }), recusa);
    ModuloDados->UsuarioOperador = operador;
}

}
