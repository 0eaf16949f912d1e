/*
 * Runs the database maintenance commands of the menu, whose windows and work come from functions
 * another module registers. Each of those functions is kept in one shared TJanelas, and its
 * Registrar function stores it before turning the item on, because the command calls it without
 * testing for an empty one. The commands add what surrounds the work: administrator checks,
 * questions, the hourglass, the transaction and the messages. The external maintenance program is
 * the exception: it needs no registered function and is started as a separate process.
 */
#include "mainwindow/servicos/ComandosDoBancoDeDados.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/os/Process.h"
#include "platform/os/SystemUser.h"

#include <QDir>
#include <QFileInfo>

namespace {

// All members start empty, and calling an empty std::function throws; a new command needs its
// member filled before its item is turned on.
struct TJanelas {
    TAtualizarTriggersDoRegistro atualizarTriggers;
    std::function<void()> limpezaRegTab;
    std::function<bool()> copiaDeSeguranca;
    std::function<std::optional<TLimpezaDeLancamentos>()> perguntarLimpeza;
    std::function<void(db::Connection &, const TLimpezaDeLancamentos &)> removerLancamentos;
    std::function<void(db::Connection &, const QString &)> usuariosAtivos;
};

TJanelas &janelas()
{
    static TJanelas j;
    return j;
}

// Turns a missing data module into a message for the operator. The commands also rely on it as
// their null check: once it has returned, they use ModuloDados directly.
db::Connection &conexaoAdm()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    return ModuloDados->EmpresaAdm;
}

// The menu keeps these items off for others; reached by name they still refuse.
void exigirAdministrador(const QString &mensagem)
{
    // Without a main window there is no operator to ask about, so that counts as a refusal too.
    if (!JanelaPrincipal() || !JanelaPrincipal()->OperadorAdministrador())
        throw EErro(mensagem);
}

QString simNao(bool valor)
{
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

}

void RegistrarAtualizacaoDeTriggers(TAtualizarTriggersDoRegistro atualizar)
{
    janelas().atualizarTriggers = std::move(atualizar);
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::imbAtualizaTriggersRegistro, AtualizarTriggersDoRegistro}});
}

void AtualizarTriggersDoRegistro()
{
    // Taken outside the try, so a missing connection stops the command at once instead of being
    // reported twice, once for each kind.
    db::Connection &conexao = conexaoAdm();
    // Both kinds are tried; the operator hears of each one that failed.
    QStringList falhas;
    // A failure with F does not keep P from running. If only F fails, the error lists just the
    // RegTab line, and the success message is left out although P went through.
    for (const QString &tipo : {QStringLiteral("F"), QStringLiteral("P")}) {
        try {
            janelas().atualizarTriggers(conexao, tipo);
        } catch (const std::exception &e) {
            falhas << (tipo == u"F" ? QStringLiteral("Registro de modificações (RegTab): ")
                                    : QStringLiteral("Registro de versões (RegVer): "))
                          + MensagemDaExcecao(e);
        }
    }
    if (!falhas.isEmpty())
        throw EErro(QStringLiteral("Não foi possível atualizar as triggers do registro:\r\n") + falhas.join(QStringLiteral("\r\n")));
    MensagemAdvertencia(QStringLiteral("Triggers atualizadas"));
}

void RegistrarLimpezaRegTab(std::function<void()> abrir)
{
    janelas().limpezaRegTab = std::move(abrir);
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"),
                           {{itm::imbRegistroDeMovimentacoesTabelaLimpeza, LimparRegistroDeModificacoes}});
}

void LimparRegistroDeModificacoes()
{
    // The check comes before the hourglass and the window, so a refused operator sees only the
    // message.
    exigirAdministrador(RecusaAoNaoAdministrador(QStringLiteral("imbRegistroDeMovimentacoesTabelaLimpeza")));
    TAmpulheta ampulheta;
    janelas().limpezaRegTab();
}

void RegistrarCopiaDeSeguranca(std::function<bool()> executar)
{
    janelas().copiaDeSeguranca = std::move(executar);
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::CopiarBancoDeDados, FazerCopiaDeSeguranca}});
}

void FazerCopiaDeSeguranca()
{
    bool ok = false;
    {
        // The inner block ends the hourglass before the success message waits for the operator. A
        // false result says nothing here.
        TAmpulheta ampulheta;
        ok = janelas().copiaDeSeguranca();
    }
    if (ok)
        MensagemInformacao(QStringLiteral("Cópia de segurança foi executada com sucesso"));
}

void RegistrarLimpezaDeLancamentos(std::function<std::optional<TLimpezaDeLancamentos>()> perguntar,
                                   std::function<void(db::Connection &, const TLimpezaDeLancamentos &)> remover)
{
    // Both functions are stored before the item turns on, since LimparLancamentos needs the
    // question and the removal in the same run.
    janelas().perguntarLimpeza = std::move(perguntar);
    janelas().removerLancamentos = std::move(remover);
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::LimpezaLancamentos, LimparLancamentos}});
}

void LimparLancamentos()
{
    exigirAdministrador(RecusaAoNaoAdministrador(QStringLiteral("LimpezaLancamentos")));
    // An empty answer means the operator gave up, and nothing has been touched yet.
    const std::optional<TLimpezaDeLancamentos> escolha = janelas().perguntarLimpeza();
    if (!escolha)
        return;
    // The same text goes into the question and into the log, so the log shows the date the
    // operator confirmed.
    const QString data = escolha->Data.toString(QStringLiteral("dd/MM/yyyy"));
    if (Perguntar(QStringLiteral("Os lançamentos com data inferior ou igual a ") + data +
                      QStringLiteral(" serão permanentemente removidos de seu banco de dados. Confirma limpeza?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        == rpNao)
        return;
    // The hourglass and the transaction start only after both answers, so no transaction stays
    // open while the operator thinks.
    TAmpulheta ampulheta;
    db::Connection &conexao = conexaoAdm();
    // Nothing is removed unless the log says who removed what.
    db::TransactionGuard transacao(conexao);
    // The removal gets the connection that holds the transaction and must do its work there; on
    // another connection, or with a commit of its own, it would no longer stand or fall with the
    // log row.
    janelas().removerLancamentos(conexao, *escolha);
    db::Dataset regmov;
    regmov.setConnection(&conexao);
    regmov.setSql(QStringLiteral(
        "exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
    // ModuloDados is known to exist here, because conexaoAdm would have thrown above.
    regmov.paramByName(QStringLiteral("Operador")).setValue(ModuloDados->ObterNomeOperador());
    regmov.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Limpeza de lançamentos"));
    regmov.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("DOCFIN"));
    // The choices are kept as one text, each as S or N: receivables without payables reads
    // Receber=S,Pagar=N.
    regmov.paramByName(QStringLiteral("Complemento"))
        .setValue(QStringLiteral("Data=%1,Receber=%2,Pagar=%3,ManterPendentes=%4,Bancarios=%5")
                      .arg(data, simNao(escolha->Receber), simNao(escolha->Pagar), simNao(escolha->ManterPendentes),
                           simNao(escolha->Bancarios)));
    regmov.execSQL();
    // Comes last, so an exception from the removal or from the log leaves the function without
    // committing either.
    transacao.commit();
}

QString CaminhoDoProgramaDeManutencao()
{
    return QDir(os::programFolder()).filePath(QStringLiteral("KRV.exe"));
}

QString ConexaoParaOProgramaDeManutencao()
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return {};
    // The result becomes a command-line argument, which other processes can see, so the password
    // is taken out. Without a connection it is empty.
    return db::ConnectionString(ModuloDados->Empresa.connectionString()).withoutPassword();
}

void ExecutarProgramaDeManutencao()
{
    const QString programa = CaminhoDoProgramaDeManutencao();
    // A folder of that name does not count as the program. Checking first lets the operator read
    // where the file is expected.
    if (!QFileInfo(programa).isFile())
        throw EErro(QStringLiteral("Arquivo não encontrado: ") + QDir::toNativeSeparators(programa) +
                    QStringLiteral("\r\n\r\nO sistema de manutenção de banco de dados (KRV.EXE) deve ser instalado na "
                                   "mesma pasta do sistema"));
    const QString conexao = ConexaoParaOProgramaDeManutencao();
    // With no connection the program gets no argument at all, instead of an empty one. It runs
    // detached, so this command does not wait for it or learn its result.
    os::startDetached(programa, conexao.isEmpty() ? QStringList() : QStringList{conexao});
}

void RegistrarUsuariosAtivos(std::function<void(db::Connection &, const QString &)> abrir)
{
    janelas().usuariosAtivos = std::move(abrir);
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::BancoDeDadosUsuarios, MostrarUsuariosAtivos}});
}

void MostrarUsuariosAtivos()
{
    exigirAdministrador(RecusaAoNaoAdministrador(QStringLiteral("BancoDeDadosUsuarios")));
    db::Connection &conexao = conexaoAdm();
    // The company connection gives only the database name; the query itself goes through the
    // administrative connection. Reading it after conexaoAdm matters, as that call has checked
    // ModuloDados.
    const QString banco = db::ConnectionString(ModuloDados->Empresa.connectionString()).initialCatalog();
    TAmpulheta ampulheta;
    janelas().usuariosAtivos(conexao, banco);
}

void RegistrarComandosDoBancoDeDados()
{
    // Registered under the main window's own module, since the command depends on nothing that
    // dbtools supplies.
    RegistrarAcoesDoModulo(QStringLiteral("mainwindow"), {{itm::RestaurarBancoDeDados, ExecutarProgramaDeManutencao}});
}
