// "Tabela: Agregar": the row of a table with characteristics saved with its key "id_" + name and
// a plain name only; "Editar campos" only over a stored row, making the table and its columns
// before the extra columns' dialog shows them; no one but an administrator opens or saves.
#include "Repositorio/custom/EdicaoTabagrComCaracteristicas.h"
#include "JanelasDeTeste.h"

#include "Repositorio/custom/ManutencaoCamposExtras.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QTreeWidget>

namespace {

using testes_custom::Executar;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// Types rows straight into the editor's TabelaEdicao buffer and saves them through GravarRegistro,
// with the window itself never shown. Gravar returns the text the save left, so an empty string
// means the row was stored. The tests check a refusal twice: by its wording, and by what TabAgr
// and the catalog of ModuloDados->Empresa hold afterwards. A stored row and a real table are
// separate stages here: saving adds the TabAgr row, and lblEditarColunasClick makes the table from
// it.
class TabelaComCaracteristicas : public ModuloConectado {
protected:
    // A new row typed and saved; the save's message.
    static QString Gravar(TEdicaoTabagrComCaracteristicas &janela, const QString &nome, const QString &titulo)
    {
        // A row a failed save left on screen is typed over.
        if (!janela.TabelaEdicao.isEditing())
            janela.AbrirNovoregistro();
        janela.TabelaEdicao.fieldByName(QStringLiteral("NOME")).setValue(nome);
        janela.TabelaEdicao.fieldByName(QStringLiteral("TITULO")).setValue(titulo);
        QString mensagem;
        janela.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
};

// One window takes the cases in order. A refused save leaves its row being edited and the next
// case types over it, so the accepted name has to come last.
TEST_F(TabelaComCaracteristicas, SoUmNomeSimplesForaDoDicionarioEAChaveDerivada)
{
    TEdicaoTabagrComCaracteristicas janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Tabela: Agregar"));
    const struct {
        const char *nome, *erro;
    } casos[] = {
        {"", "O nome da tabela não pode ficar em branco"},
        {"Pneus]; drop table TabAgr; --", "'Pneus]; drop table TabAgr; --' não é um identificador válido"},
        {"Meus pneus", "'Meus pneus' não é um identificador válido"},
        {"COR", "A tabela 'COR' já existe no dicionário de dados"},
        {"Pneus", nullptr},
    };
    for (const auto &c : casos) {
        const QString erro = Gravar(janela, QString::fromUtf8(c.nome), QStringLiteral("Pneus"));
        // A null erro marks the name that must be accepted; for the others a fragment of the
        // message is enough.
        if (c.erro)
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << c.nome << ": " << erro.toStdString();
        else
            EXPECT_EQ(erro, QString()) << c.nome;
    }
    // Five saves were tried and four refused, so a count of 1 shows that no refused name left a
    // row behind.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr")), 1);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr where NOME='Pneus' and CHAVE='id_Pneus' and NUMERO > 0")), 1);
}

TEST_F(TabelaComCaracteristicas, EditarCamposSoSobreALinhaGravada)
{
    // The characteristics point to the table by name in idTabela and are stored before Pneus
    // exists, so they are waiting when the table is made.
    Executar(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo, Tamanho) values (1, 'Pneus', 'Marca', 'C', 20)"));
    Executar(QStringLiteral("insert into [Características] ([idCaracterísticas], idTabela, Nome, Tipo, Tamanho) values (2, 'Pneus', 'Aro', 'I', 0)"));
    TEdicaoTabagrComCaracteristicas janela;
    janela.AbrirNovoregistro();
    janela.TabelaEdicao.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Pneus"));
    // NOME is filled but the row is not saved yet, so the click has to stop here, and the catalog
    // must still know no Pneus.
    EXPECT_EQ(MensagemDe([&] { janela.lblEditarColunasClick(); }), QStringLiteral("Grave a tabela antes de editar seus campos"));
    EXPECT_FALSE(ModuloDados->Empresa.catalog().table(QStringLiteral("Pneus")));

    // The row opened above is still being edited, so Gravar reuses it instead of opening a second
    // one.
    ASSERT_EQ(Gravar(janela, QStringLiteral("Pneus"), QStringLiteral("Pneus do carro")), QString());
    QStringList vistos;
    QString titulo;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *dialogo = qobject_cast<TManutencaoCamposExtras *>(w);
        if (!dialogo)
            return 0;
        titulo = dialogo->windowTitle();
        for (int i = 0; i < dialogo->lstColunas->topLevelItemCount(); ++i)
            vistos << dialogo->lstColunas->topLevelItem(i)->text(0);
        return 0;
    });
    janela.lblEditarColunasClick();
    // Sorting makes the check independent of the list's order: Marca was inserted first, yet Aro
    // is expected first.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{"Aro", "Marca"}));
    EXPECT_TRUE(titulo.endsWith(QStringLiteral("[Pneus do carro]"))) << titulo.toStdString();
    const auto tabela = ModuloDados->Empresa.catalog().table(QStringLiteral("Pneus"));
    // The pointer is dereferenced on the next line, so a missing table must end the test here.
    ASSERT_TRUE(tabela);
    EXPECT_EQ(tabela->columns.size(), 3u) << "id_Pneus, Marca and Aro";
}

TEST_F(TabelaComCaracteristicas, SoOAdministrador)
{
    // The constructor refuses other operators too, so this window is made, and its row saved,
    // while the operator is still an administrator. Only then can its click and its save be tried
    // under "caixa".
    auto janela = std::make_unique<TEdicaoTabagrComCaracteristicas>();
    ASSERT_EQ(Gravar(*janela, QStringLiteral("Pneus"), QString()), QString());
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    const QString recusa = QStringLiteral("Somente um administrador pode usar a customização de entidades");
    EXPECT_EQ(MensagemDe([] { AbrirEdicaoTabagrComCaracteristicas(); }), recusa);
    EXPECT_EQ(MensagemDe([] { TEdicaoTabagrComCaracteristicas j; }), recusa);
    EXPECT_EQ(MensagemDe([&] { janela->lblEditarColunasClick(); }), recusa);
    // The save hands its refusal back in the message text, so this call needs no MensagemDe around
    // it.
    EXPECT_TRUE(Gravar(*janela, QStringLiteral("Outra"), QString()).contains(recusa));
    ModuloDados->UsuarioOperador = operador;
    // The one row is the Pneus saved at the start; Outra added none, and the refused click made no
    // table.
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from TabAgr")), 1);
    EXPECT_FALSE(ModuloDados->Empresa.catalog().table(QStringLiteral("Pneus")));
}

}
