// The data module's small services: server version and login mode, logins and database
// users, password change, column defaults, the connection dialog and the options memo.
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/ConnectionString.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/ui/ConnectionDialog.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>

namespace {

int versaoPrincipal(const QString &versao)
{
    const qsizetype ponto = versao.indexOf(u'.');
    if (ponto < 0)
        return 0;
    bool ok = false;
    const int numero = versao.left(ponto).trimmed().toInt(&ok);
    return ok ? numero : 0;
}

// "DOMINIO\ana" -> "ana"; the whole login when it has no domain.
QString nomeNoBanco(const QString &login)
{
    const qsizetype barra = login.indexOf(u'\\');
    return barra < 0 ? login : login.mid(barra + 1);
}

// Twelve characters from an alphabet without look-alikes, with upper case, lower case and digits.
QString gerarSenha()
{
    static const QString alfabeto = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QRandomGenerator *gerador = QRandomGenerator::system();
    for (;;) {
        QString senha;
        for (int i = 0; i < 12; ++i)
            senha += alfabeto.at(int(gerador->bounded(quint32(alfabeto.size()))));
        const bool maiuscula = senha.contains(QRegularExpression(QStringLiteral("[A-Z]")));
        const bool minuscula = senha.contains(QRegularExpression(QStringLiteral("[a-z]")));
        const bool digito = senha.contains(QRegularExpression(QStringLiteral("[0-9]")));
        if (maiuscula && minuscula && digito)
            return senha;
    }
}

// Replaces the Password item of a connection string (keys compare as providers read them).
QString comSenha(const QString &conexao, const QString &senha)
{
    QStringList itens;
    bool trocada = false;
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(conexao)) {
        if (!trocada && item.key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            itens.append(db::ConnectionString::item(QStringLiteral("Password"), senha));
            trocada = true;
            continue;
        }
        itens.append(item.text);
    }
    if (!trocada)
        itens.append(db::ConnectionString::item(QStringLiteral("Password"), senha));
    return itens.join(u';');
}

// A string list's text as the memo keeps it: every line ended by a line break.
QString textoDaLista(const QStringList &lista)
{
    QString texto;
    for (const QString &linha : lista)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

QStringList listaDoTexto(const QString &texto)
{
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

void definirParametro(db::Dataset &procedimento, const QString &nome, const QVariant &valor)
{
    db::Param *p = procedimento.findParam(nome);
    if (!p)
        p = &procedimento.params().add(db::Param(nome, db::FieldType::String));
    p->setValue(valor);
}

}

void TModuloDados::ConfigurarProcedimentosDoServidor()
{
    auto procedimento = [](db::Dataset &d, db::Connection &c, const QString &nome, const QStringList &parametros) {
        d.setConnection(&c);
        d.setProcedureName(nome);
        for (const QString &p : parametros)
            d.params().add(db::Param(p, db::FieldType::String));
    };
    procedimento(AddLogin, EmpresaAdm, QStringLiteral("master.dbo.sp_addlogin"),
                 {QStringLiteral("loginame"), QStringLiteral("passwd")});
    procedimento(GrantLogin, EmpresaAdm, QStringLiteral("master.dbo.sp_grantlogin"), {QStringLiteral("loginname")});
    procedimento(LoginConfig, EmpresaAdm, QStringLiteral("master.dbo.xp_loginconfig"), {});
    procedimento(RevokeDBAccess, EmpresaAdm, QStringLiteral("sp_revokedbaccess"), {QStringLiteral("name_in_db")});
    procedimento(GrantDBAccess, EmpresaAdm, QStringLiteral("sp_grantdbaccess"),
                 {QStringLiteral("loginname"), QStringLiteral("name_in_db")});
    procedimento(Password, Empresa, QStringLiteral("sp_password"), {QStringLiteral("old"), QStringLiteral("new")});
    procedimento(MSVer, EmpresaAdm, QStringLiteral("master.dbo.xp_msver"), {QStringLiteral("optname")});
}

QString TModuloDados::ObterVersaoServidor()
{
    if (versaoServidor_.isEmpty()) {
        MSVer.close();
        definirParametro(MSVer, QStringLiteral("optname"), QStringLiteral("ProductVersion"));
        MSVer.open();
        if (!MSVer.isEmpty())
            versaoServidor_ = MSVer.fieldByName(QStringLiteral("Character_Value")).asString();
        MSVer.close();
    }
    return versaoServidor_;
}

int ObterVersaoPrincipalServidor()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Sem conexão com o banco de dados"));
    return versaoPrincipal(ModuloDados->ObterVersaoServidor());
}

bool TModuloDados::ObterModoLogin(bool &somenteWindows)
{
    if (!modoLoginLido_) {
        modoLoginLido_ = true;
        try {
            LoginConfig.close();
            LoginConfig.open();
            for (LoginConfig.first(); !LoginConfig.eof(); LoginConfig.next())
                if (LoginConfig.fieldByName(QStringLiteral("name")).asString() == QLatin1String("login mode"))
                    modoLogin_ = LoginConfig.fieldByName(QStringLiteral("config_value")).asString();
            LoginConfig.close();
        } catch (const std::exception &) {
            LoginConfig.close();
        }
    }
    somenteWindows = modoLogin_ == QLatin1String("Windows NT Authentication");
    return somenteWindows || modoLogin_ == QLatin1String("Mixed");
}

bool TModuloDados::ConcederLoginWindows(const QString &login)
{
    try {
        definirParametro(GrantLogin, QStringLiteral("loginname"), login);
        GrantLogin.execProc();
        return true;
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        return false;
    }
}

QString TModuloDados::CriarLogin(const QString &login, const QString &senha)
{
    const QString senhaDoLogin = senha.isEmpty() ? gerarSenha() : senha;
    if (versaoPrincipal(ObterVersaoServidor()) < 9) {
        definirParametro(AddLogin, QStringLiteral("loginame"), login);
        definirParametro(AddLogin, QStringLiteral("passwd"), senhaDoLogin);
        struct Limpar {
            db::Dataset &d;
            ~Limpar() { d.paramByName(QStringLiteral("passwd")).clear(); }
        } limpar{AddLogin};
        AddLogin.execProc();
    } else {
        // The password goes as a parameter, so it never appears in the statement's text.
        db::Dataset consulta(QStringLiteral("qryCriarLogin"));
        consulta.setConnection(&EmpresaAdm);
        consulta.setSql(QStringLiteral("CREATE LOGIN ") + QuotarIdentificador(login) + QStringLiteral(" WITH PASSWORD = :Senha"));
        consulta.paramByName(QStringLiteral("Senha")).setType(db::FieldType::String);
        consulta.paramByName(QStringLiteral("Senha")).setValue(senhaDoLogin);
        consulta.execSQL();
    }
    return senhaDoLogin;
}

QString TModuloDados::DefinirSenhaDoLogin(const QString &login)
{
    const QString senha = gerarSenha();
    db::Dataset procedimento(QStringLiteral("stpDefinirSenha"));
    procedimento.setConnection(&EmpresaAdm);
    procedimento.setProcedureName(QStringLiteral("sp_password"));
    for (const char *nome : {"old", "new", "loginame"})
        procedimento.params().add(db::Param(QString::fromLatin1(nome), db::FieldType::String));
    procedimento.paramByName(QStringLiteral("new")).setValue(senha);
    procedimento.paramByName(QStringLiteral("loginame")).setValue(login);
    procedimento.execProc();
    return senha;
}

bool TModuloDados::LoginExiste(const QString &login)
{
    try {
        HelpLogins.close();
        definirParametro(HelpLogins, QStringLiteral("LoginNamePattern"), login);
        HelpLogins.open();
        const bool existe = !HelpLogins.isEmpty();
        HelpLogins.close();
        return existe;
    } catch (const std::exception &) {
        HelpLogins.close();
        return false;
    }
}

bool TModuloDados::UsuarioExisteNoBanco(const QString &nome, db::Connection &conexao)
{
    try {
        HelpUser.close();
        HelpUser.setConnection(&conexao);
        definirParametro(HelpUser, QStringLiteral("name_in_db"), nome);
        HelpUser.open();
        const bool existe = !HelpUser.isEmpty();
        HelpUser.close();
        return existe;
    } catch (const std::exception &) {
        HelpUser.close();
        return false;
    }
}

void TModuloDados::ConcederAcessoBanco(const QString &login)
{
    const QString nome = nomeNoBanco(login);
    for (db::Connection *conexao : {&Empresa, &Geral}) {
        if (UsuarioExisteNoBanco(nome, *conexao))
            continue;
        GrantDBAccess.close();
        GrantDBAccess.setConnection(conexao);
        definirParametro(GrantDBAccess, QStringLiteral("loginname"), login);
        definirParametro(GrantDBAccess, QStringLiteral("name_in_db"), nome);
        GrantDBAccess.execProc();
    }
}

void TModuloDados::RevogarAcessoBanco(const QString &login)
{
    const QString nome = nomeNoBanco(login);
    for (db::Connection *conexao : {&Empresa, &Geral}) {
        if (!UsuarioExisteNoBanco(nome, *conexao))
            continue;
        RevokeDBAccess.close();
        RevokeDBAccess.setConnection(conexao);
        definirParametro(RevokeDBAccess, QStringLiteral("name_in_db"), nome);
        RevokeDBAccess.execProc();
    }
}

QString ObterDominioUsuario()
{
    const QString dominio = qEnvironmentVariable("USERDOMAIN");
    return dominio.size() <= 127 ? dominio : QString();
}

void TModuloDados::AlterarSenha(const QString &antiga, const QString &nova)
{
    // The passwords leave the parameters as soon as the call is over.
    struct Limpar {
        db::Dataset &d;
        ~Limpar()
        {
            for (const char *nome : {"old", "new"})
                if (db::Param *p = d.findParam(QString::fromLatin1(nome)))
                    p->clear();
        }
    } limpar{Password};
    try {
        Password.close();
        definirParametro(Password, QStringLiteral("old"), QVariant());
        definirParametro(Password, QStringLiteral("new"), QVariant());
        if (!antiga.isEmpty())
            Password.paramByName(QStringLiteral("old")).setValue(antiga);
        if (!nova.isEmpty())
            Password.paramByName(QStringLiteral("new")).setValue(nova);
        Password.execProc();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        bool somenteWindows = false;
        if (ObterModoLogin(somenteWindows))
#ifdef Q_OS_WIN
            MensagemInformacao(QStringLiteral(
                "A senha não foi alterada provavelmente porque você está usando a autenticação do Windows para validar a "
                "conexão com o banco de dados, neste caso não há necessidade de senha"));
#else
            MensagemInformacao(QStringLiteral(
                "A senha não foi alterada provavelmente porque você está entrando com o seu usuário do sistema para validar a "
                "conexão com o banco de dados, neste caso não há necessidade de senha"));
#endif
        return;
    }
    // Connections of this login that open again later need the new password.
    const QString login = Empresa.login();
    for (db::Connection *c : {&Empresa, &EmpresaAdm, &Geral, &GeralAdm})
        if (c->parsed().userId().trimmed().compare(login, Qt::CaseInsensitive) == 0)
            c->setConnectionString(comSenha(c->connectionString(), nova));
    if (UsuarioOperador.trimmed().compare(login, Qt::CaseInsensitive) == 0)
        SenhaOperador = nova;
    if (UsuarioConexao.trimmed().compare(login, Qt::CaseInsensitive) == 0)
        SenhaConexao = nova;
}

QString TModuloDados::ObterValorPadraoColuna(const QString &tabela, const QString &coluna, db::Connection *conexao)
{
    const QString sql = QStringLiteral("sp_columns @table_name=") + QuotarIdentificador(tabela) + QStringLiteral(",@column_name=")
                        + QuotarIdentificador(coluna);
    qryAuxiliar.close();
    qryAuxiliar.setConnection(conexao ? conexao : &EmpresaAdm);
    qryAuxiliar.setSql(sql);
    qryAuxiliar.open();
    QString padrao;
    if (!qryAuxiliar.isEmpty())
        if (db::Field *f = qryAuxiliar.findField(QStringLiteral("COLUMN_DEF")); f && !f->isNull())
            padrao = f->asString();
    qryAuxiliar.close();
    return padrao;
}

bool TModuloDados::SelecionarConexao(QString &conexao)
{
    QPointer<QWidget> ativa = QApplication::activeWindow();
    std::unique_ptr<ui::ConnectionDialog> dialogo;
    {
        TAmpulheta ampulheta;
        if (ativa)
            ativa->setEnabled(false);
        // Not a child of the disabled window, which would disable it too.
        dialogo = std::make_unique<ui::ConnectionDialog>(conexao, nullptr);
    }
    const bool confirmado = ui::runModal(dialogo.get()) == int(ui::ModalResult::Ok);
    if (ativa)
        ativa->setEnabled(true);
    if (!confirmado)
        return false;
    QString editada = dialogo->connectionString();
    // The dialog never shows a password; the same login keeps the one it had.
    const db::ConnectionString antes(conexao), depois(editada);
    if (antes.has(QStringLiteral("Password")) && !depois.has(QStringLiteral("Password")) && !antes.userId().trimmed().isEmpty()
        && antes.userId().trimmed() == depois.userId().trimmed())
        editada = comSenha(editada, antes.password());
    conexao = editada;
    return true;
}

void TModuloDados::LerOpcoes(const QString &identificador, QStringList &lista)
{
    Opcoes.close();
    Opcoes.paramByName(QStringLiteral("Identificador")).setValue(identificador);
    Opcoes.open();
    lista = Opcoes.isEmpty() ? QStringList() : listaDoTexto(Opcoes.fieldByName(QStringLiteral("Opções")).asString());
    Opcoes.close();
}

void TModuloDados::GravarOpcoes(const QString &identificador, const QStringList &lista)
{
    Opcoes.close();
    Opcoes.paramByName(QStringLiteral("Identificador")).setValue(identificador);
    Opcoes.open();
    try {
        if (Opcoes.isEmpty())
            Opcoes.append();
        else
            Opcoes.edit();
        Opcoes.fieldByName(QStringLiteral("Identificador")).setValue(identificador);
        Opcoes.fieldByName(QStringLiteral("Opções")).setValue(textoDaLista(lista));
        Opcoes.post();
    } catch (...) {
        Opcoes.cancel();
        Opcoes.close();
        throw;
    }
    Opcoes.close();
}
