#include "Repositorio/custom/PastasDoRepositorio.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "Repositorio/custom/ConsultasDaCustomizacao.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <utility>

namespace {

using consultas_da_customizacao::Valores;
using consultas_da_customizacao::Executar;
using consultas_da_customizacao::Texto;

// the rows under this file's own dataset name
std::unique_ptr<db::Dataset> abrir(db::Connection &conexao, const QString &sql, const Valores &valores, bool somenteLeitura = true)
{
    return consultas_da_customizacao::Abrir(conexao, sql, valores, somenteLeitura, QStringLiteral("qryRepositorio"));
}

int contar(db::Connection &conexao, const QString &sql, const Valores &valores)
{
    auto q = abrir(conexao, sql, valores);
    return q->isEmpty() ? 0 : q->field(0).asInteger();
}

QVariant pastaOuNulo(int idLibAgr)
{
    return idLibAgr > 0 ? QVariant(idLibAgr) : QVariant();
}

std::unique_ptr<db::Dataset> rotinaPorId(db::Connection &conexao, int idPrgAgr, bool somenteLeitura)
{
    auto q = abrir(conexao, QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), idPrgAgr}},
                   somenteLeitura);
    if (q->isEmpty())
        LevantarErro();
    return q;
}

bool ehSQL(const QString &linguagem)
{
    return linguagem.compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0;
}

// The option row of a screen's sizes goes with its name.
QString opcaoDasDimensoes(const QString &nome)
{
    return nome + QStringLiteral("LibCamposAgregados");
}

}

QString ChaveDePasta(int idLibAgr)
{
    return QStringLiteral("LibAgr=") + QString::number(idLibAgr);
}

QString ChaveDeRotina(int idPrgAgr)
{
    return QStringLiteral("PrgAgr=") + QString::number(idPrgAgr);
}

int IdDaChave(const QString &chave, QString &tipo)
{
    const qsizetype igual = chave.indexOf(u'=');
    if (igual < 0)
        LevantarErro();
    tipo = chave.left(igual);
    bool ok = false;
    const int id = chave.mid(igual + 1).toInt(&ok);
    return ok ? id : -1;
}

int IconeDaRotina(const QString &tipo, const QString &status)
{
    if (status == u"Inativo")
        return 39;
    static const std::pair<const char *, int> icones[] = {
        {"Pascal", 14},   {"Pré-analisar", 55}, {"Pós-analisar", 54}, {"Procedimento", 41}, {"Função", 52},
        {"Vista", 50},    {"Apoio", 56},        {"Edição", 2},        {"Consulta", 51},     {"Listagem", 33},
        {"Relatório", 0}, {"Tela", 3},
    };
    for (const auto &[nome, icone] : icones)
        if (tipo == QString::fromUtf8(nome))
            return icone;
    return -1;
}

QString DescricaoDaRotina(const QString &tipo, const QString &linguagem, const QString &parametros)
{
    QString descricao = tipo + QStringLiteral(": ") + linguagem;
    QString p = parametros.trimmed();
    if (!p.isEmpty())
        descricao += QStringLiteral("\r\n") + p.remove(u'"');
    return descricao;
}

QString TipoDaDescricao(const QString &descricao)
{
    const qsizetype doisPontos = descricao.indexOf(u':');
    return doisPontos < 0 ? QString() : descricao.left(doisPontos);
}

QString LinguagemDaDescricao(const QString &descricao)
{
    const qsizetype doisPontos = descricao.indexOf(u':');
    return doisPontos < 0 ? QString() : descricao.mid(doisPontos + 2, 3);
}

QString DicaDoNo(const QString &descricao, bool rotina, int chamadasDoMenu)
{
    QString dica = descricao;
    if (rotina && chamadasDoMenu > 0) {
        dica += QStringLiteral("\rChamado por ");
        dica += chamadasDoMenu == 1 ? QStringLiteral("um item do menu agregado")
                                    : QString::number(chamadasDoMenu) + QStringLiteral(" itens do menu agregado");
    }
    dica.replace(u'|', u' ');
    dica.replace(u'~', u':');
    return dica;
}

const QStringList &TiposDeRotinaSQL()
{
    static const QStringList tipos{QStringLiteral("Pré-analisar"), QStringLiteral("Pós-analisar"),
                                   QStringLiteral("Procedimento"), QStringLiteral("Função"),
                                   QStringLiteral("Vista"),        QStringLiteral("Apoio")};
    return tipos;
}

const QStringList &TiposDeTela()
{
    static const QStringList tipos{QStringLiteral("Edição"), QStringLiteral("Consulta"), QStringLiteral("Listagem"),
                                   QStringLiteral("Relatório"), QStringLiteral("Tela")};
    return tipos;
}

QStringList ComandoDosItensDaPasta(int idLibAgr)
{
    QStringList linhas{
        QStringLiteral("select idLibAgr,idPrgAgr,Legenda,Ordem,Parametros,Tipo,Status,Linguagem from("),
        QStringLiteral("select idLibAgr,0 as idPrgAgr,Legenda,Ordem,'' as Parametros,'' as Tipo,'' as Status,'' as Linguagem  from LibAgr"),
        QStringLiteral("where itemDe=:idLibAgr /*Linha 2*/"),
        QStringLiteral("union all"),
        QStringLiteral("select 0 as idLibAgr,idPrgAgr,Nome as Legenda,Ordem,Parametros,Tipo,Status,Linguagem from PrgAgr where Tipo not in ('Gatilho','Cálculo','Validação','Propagação')"),
        QStringLiteral("and fkLibAgr=:idLibAgr /*Linha 5*/"),
        QStringLiteral(") t order by Ordem")};
    if (idLibAgr <= 0) {
        linhas[2] = QStringLiteral("where itemDe is null");
        linhas[5] = QStringLiteral("and fkLibAgr is null");
    }
    return linhas;
}

std::unique_ptr<db::Dataset> AbrirItensDaPasta(int idLibAgr, db::Connection &conexao)
{
    auto q = std::make_unique<db::Dataset>(QStringLiteral("qryItensDaPasta"));
    q->setLockType(db::LockType::ReadOnly);
    q->setConnection(&conexao);
    q->setSql(ComandoDosItensDaPasta(idLibAgr));
    if (idLibAgr > 0)
        q->paramByName(QStringLiteral("idLibAgr")).setValue(idLibAgr);
    q->open();
    return q;
}

bool CriarPastasIniciais(db::Connection &conexao)
{
    if (contar(conexao, QStringLiteral("select count(*) from LibAgr"), {}) > 0)
        return false;
    struct Pasta {
        const char *legenda;
        int ordem;
        std::vector<std::pair<const char *, int>> subpastas;
    };
    const Pasta pastas[] = {
        {"Telas", 10, {{"Edição", 10}, {"Consulta", 20}, {"Listagem", 30}, {"Relatórios", 40}, {"Outras", 50}}},
        {"SQL", 20, {{"Pré análise", 10}, {"Funções", 20}, {"Procedimentos", 30}, {"Vistas", 40}, {"Pós análise", 50}}},
        {"Pascal", 30, {}},
        {"temp", 40, {}},
    };
    db::TransactionGuard transacao(conexao);
    for (const Pasta &p : pastas) {
        const int id = CriarPasta(0, QString::fromUtf8(p.legenda), p.ordem, conexao);
        for (const auto &[legenda, ordem] : p.subpastas)
            CriarPasta(id, QString::fromUtf8(legenda), ordem, conexao);
    }
    transacao.commit();
    return true;
}

QString MensagemDeNomeRepetido(const QString &linguagem)
{
    return QStringLiteral("Já existe objeto '") + linguagem + QStringLiteral("' com este nome");
}

void VerificarNomeDaRotina(const QString &nome, const QString &linguagem, int idProprio, db::Connection &conexao)
{
    if (contar(conexao,
               QStringLiteral("select count(*) from PrgAgr where Nome=:Nome and Linguagem=:Linguagem and idPrgAgr<>:id"),
               {{QStringLiteral("Nome"), nome}, {QStringLiteral("Linguagem"), linguagem}, {QStringLiteral("id"), idProprio}})
        > 0)
        throw EErro(MensagemDeNomeRepetido(linguagem));
    if (!ehSQL(linguagem))
        return;
    // Dropping by name would take a table, a view or an audit trigger that is no routine's.
    const bool objeto = contar(conexao, QStringLiteral("select count(*) from sysobjects where name=:Nome"),
                               {{QStringLiteral("Nome"), nome}})
                        > 0;
    if (!objeto)
        return;
    const bool daPropria = idProprio > 0
                           && contar(conexao, QStringLiteral("select count(*) from PrgAgr where idPrgAgr=:id and Nome=:Nome"),
                                     {{QStringLiteral("id"), idProprio}, {QStringLiteral("Nome"), nome}})
                                  > 0;
    if (!daPropria)
        throw EErro(MensagemDeNomeRepetido(linguagem));
}

void ReservarNomeDaRotina(const QString &nome, const QString &linguagem, db::Connection &conexao)
{
    const Valores chave{{QStringLiteral("Nome"), nome}, {QStringLiteral("Linguagem"), linguagem}};
    // A claim already there is held by this update; a new one waits on the other's key.
    if (contar(conexao, QStringLiteral("select count(*) from PrgAgrNomeReservado where Nome=:Nome and Linguagem=:Linguagem"), chave)
        > 0) {
        try {
            Executar(conexao, QStringLiteral("update PrgAgrNomeReservado set Vez=Vez+1 where Nome=:Nome and Linguagem=:Linguagem"),
                     chave);
        } catch (const db::Error &e) {
            // The server refuses this update when the other workstation's claim of the name was
            // committed meanwhile (a serialization failure).
            if (e.category() == db::ErrorCategory::Busy || e.category() == db::ErrorCategory::Conflict)
                throw EErro(MensagemDeNomeRepetido(linguagem));
            throw;
        }
        return;
    }
    try {
        Executar(conexao, QStringLiteral("insert into PrgAgrNomeReservado (Nome, Linguagem, Vez) values (:Nome, :Linguagem, 0)"), chave);
    } catch (const db::Error &e) {
        if (e.category() == db::ErrorCategory::UniqueKey)
            throw EErro(MensagemDeNomeRepetido(linguagem));
        throw;
    }
}

int CriarPrgAgr(TLibCamposAgregados &motor, const TNovaRotina &nova, db::Connection &conexao)
{
    // Checked inside the transaction: on a server folder a second workstation's check waits for
    // this one's commit and then sees the name taken.
    db::TransactionGuard transacao(conexao);
    ReservarNomeDaRotina(nova.Nome, nova.Linguagem, conexao);
    VerificarNomeDaRotina(nova.Nome, nova.Linguagem, 0, conexao);
    auto rotina = abrir(conexao, QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), 0}}, false);
    rotina->append();
    auto definir = [&rotina](const char *coluna, const QVariant &valor) {
        rotina->fieldByName(QString::fromLatin1(coluna)).setValue(valor);
    };
    definir("fkLibAgr", pastaOuNulo(nova.idLibAgr));
    definir("Nome", nova.Nome);
    definir("Linguagem", nova.Linguagem);
    definir("Tipo", nova.Tipo);
    definir("Parametros", nova.Parametros.isEmpty() ? QVariant() : QVariant(nova.Parametros));
    definir("Ordem", nova.Ordem);
    const QString fonte = motor.ConstruirScript(rotina.get(), nullptr, QString());
    definir("Fonte", fonte.isEmpty() ? QVariant() : QVariant(fonte));
    definir("UsuarioFonte", conexao.login());
    try {
        rotina->post();
    } catch (const db::Error &e) {
        // Another workstation took the name between the check and the post.
        if (e.category() == db::ErrorCategory::UniqueKey)
            throw EErro(MensagemDeNomeRepetido(nova.Linguagem));
        throw;
    }
    const int id = rotina->fieldByName(QStringLiteral("idPrgAgr")).asInteger();
    if (id < 1)
        LevantarErro();
    transacao.commit();
    return id;
}

QString RenomearPrgAgr(TLibCamposAgregados &motor, int idPrgAgr, const QString &novoNome,
                       const std::optional<QString> &parametros, db::Connection &conexao)
{
    auto rotina = rotinaPorId(conexao, idPrgAgr, false);
    const QString antigo = Texto(*rotina, QStringLiteral("Nome"));
    const QString linguagem = Texto(*rotina, QStringLiteral("Linguagem"));
    const QString tipo = Texto(*rotina, QStringLiteral("Tipo"));
    QString status = Texto(*rotina, QStringLiteral("Status"));
    if (novoNome.trimmed().isEmpty())
        throw EErro(QStringLiteral("Nome não pode ficar em branco"));
    db::TransactionGuard transacao(conexao);
    if (antigo.compare(novoNome, Qt::CaseInsensitive) != 0)
        ReservarNomeDaRotina(novoNome, linguagem, conexao);
    VerificarNomeDaRotina(novoNome, linguagem, idPrgAgr, conexao);
    const QString fonteAntiga = Texto(*rotina, QStringLiteral("Fonte"));
    rotina->edit();
    rotina->fieldByName(QStringLiteral("Nome")).setValue(novoNome);
    if (parametros)
        rotina->fieldByName(QStringLiteral("Parametros")).setValue(parametros->isEmpty() ? QVariant() : QVariant(*parametros));
    const QString fonte = motor.ConstruirScript(rotina.get(), nullptr, fonteAntiga);
    rotina->fieldByName(QStringLiteral("Fonte")).setValue(fonte.isEmpty() ? QVariant() : QVariant(fonte));
    // An active SQL routine's object follows its name; one the database cannot make leaves
    // the routine inactive, never an object nobody owns.
    if (ehSQL(linguagem) && status == u"Ativo" && antigo.compare(novoNome, Qt::CaseInsensitive) != 0) {
        TLibCamposAgregados::ExcluirObjetoDaRotinaSQL(antigo, tipo, conexao);
        try {
            TLibCamposAgregados::RecriarObjetoDaRotina(novoNome, tipo, fonte, conexao);
        } catch (const std::exception &e) {
            RegistrarLog(QStringLiteral("A rotina '%1' ficou inativa ao ser renomeada: %2")
                                   .arg(novoNome, QString::fromUtf8(e.what())));
            status = QStringLiteral("Inativo");
            rotina->fieldByName(QStringLiteral("Status")).setValue(status);
        }
    }
    try {
        rotina->post();
    } catch (const db::Error &e) {
        if (e.category() == db::ErrorCategory::UniqueKey)
            throw EErro(MensagemDeNomeRepetido(linguagem));
        throw;
    }
    Executar(conexao, QStringLiteral("update FormAgr set Painel=:Novo where Form=:Antigo and Painel=:Antigo"),
             {{QStringLiteral("Novo"), novoNome}, {QStringLiteral("Antigo"), antigo}});
    Executar(conexao, QStringLiteral("update FormAgr set Form=:Novo where Form=:Antigo"),
             {{QStringLiteral("Novo"), novoNome}, {QStringLiteral("Antigo"), antigo}});
    Executar(conexao, QStringLiteral("update [Opções] set Identificador=:Novo where Identificador=:Antigo"),
             {{QStringLiteral("Novo"), opcaoDasDimensoes(novoNome)}, {QStringLiteral("Antigo"), opcaoDasDimensoes(antigo)}});
    transacao.commit();
    return status;
}

QString AlternarAtivacaoDaRotina(TLibCamposAgregados &motor, int idPrgAgr, db::Connection &conexao)
{
    auto rotina = rotinaPorId(conexao, idPrgAgr, false);
    const QString nome = Texto(*rotina, QStringLiteral("Nome"));
    const QString linguagem = Texto(*rotina, QStringLiteral("Linguagem"));
    const QString tipo = Texto(*rotina, QStringLiteral("Tipo"));
    const QString status = Texto(*rotina, QStringLiteral("Status"));
    QString novo;
    if (status == u"Ativo")
        novo = QStringLiteral("Inativo");
    else if (status == u"Inativo" || status.isEmpty())
        novo = QStringLiteral("Ativo");
    else
        return status;
    // The object and the Status together: a failure leaves both as they were.
    db::TransactionGuard transacao(conexao);
    if (ehSQL(linguagem)) {
        if (novo == u"Inativo")
            TLibCamposAgregados::ExcluirObjetoDaRotinaSQL(nome, tipo, conexao);
        else
            TLibCamposAgregados::RecriarObjetoDaRotina(nome, tipo, motor.ConstruirScript(rotina.get(), nullptr, QString()),
                                                       conexao);
    }
    rotina->edit();
    rotina->fieldByName(QStringLiteral("Status")).setValue(novo);
    rotina->post();
    transacao.commit();
    return novo;
}

void DefinirAgendamentoDaRotina(int idPrgAgr, std::optional<int> minutos, db::Connection &conexao)
{
    Executar(conexao, QStringLiteral("update PrgAgr set Timer=:Timer where idPrgAgr=:id"),
             {{QStringLiteral("Timer"), minutos ? QVariant(*minutos) : QVariant(QMetaType(QMetaType::Int))},
              {QStringLiteral("id"), idPrgAgr}});
}

namespace {

void numerar(const QStringList &chaves, db::Connection &conexao)
{
    int ordem = 10;
    for (const QString &chave : chaves) {
        QString tipo;
        const int id = IdDaChave(chave, tipo);
        if (tipo == u"LibAgr")
            Executar(conexao, QStringLiteral("update LibAgr set Ordem=:Ordem where idLibAgr=:id"),
                     {{QStringLiteral("Ordem"), ordem}, {QStringLiteral("id"), id}});
        else if (tipo == u"PrgAgr")
            Executar(conexao, QStringLiteral("update PrgAgr set Ordem=:Ordem where idPrgAgr=:id"),
                     {{QStringLiteral("Ordem"), ordem}, {QStringLiteral("id"), id}});
        else
            LevantarErro();
        ordem += 10;
    }
}

}

void MoverItemDoRepositorio(const QString &tipo, int id, int idPastaNova, int ordem, const QStringList &renumerar,
                            db::Connection &conexao)
{
    const QVariant pai = idPastaNova > 0 ? QVariant(idPastaNova) : QVariant(QMetaType(QMetaType::Int));
    db::TransactionGuard transacao(conexao);
    if (tipo == u"LibAgr")
        Executar(conexao, QStringLiteral("update LibAgr set itemDe=:Pai, Ordem=:Ordem where idLibAgr=:id"),
                 {{QStringLiteral("Pai"), pai}, {QStringLiteral("Ordem"), ordem}, {QStringLiteral("id"), id}});
    else if (tipo == u"PrgAgr")
        Executar(conexao, QStringLiteral("update PrgAgr set fkLibAgr=:Pai, Ordem=:Ordem where idPrgAgr=:id"),
                 {{QStringLiteral("Pai"), pai}, {QStringLiteral("Ordem"), ordem}, {QStringLiteral("id"), id}});
    else
        LevantarErro();
    numerar(renumerar, conexao);
    transacao.commit();
}

void RenumerarItens(const QStringList &chaves, db::Connection &conexao)
{
    // All the row or none: a failure part-way would leave two orders mixed.
    db::TransactionGuard transacao(conexao);
    numerar(chaves, conexao);
    transacao.commit();
}

int CriarPasta(int idPastaPai, const QString &legenda, int ordem, db::Connection &conexao)
{
    auto pasta = abrir(conexao, QStringLiteral("select * from LibAgr where idLibAgr=:id"), {{QStringLiteral("id"), 0}}, false);
    pasta->append();
    pasta->fieldByName(QStringLiteral("itemDe")).setValue(pastaOuNulo(idPastaPai));
    pasta->fieldByName(QStringLiteral("Legenda")).setValue(legenda);
    pasta->fieldByName(QStringLiteral("Ordem")).setValue(ordem);
    pasta->post();
    const int id = pasta->fieldByName(QStringLiteral("idLibAgr")).asInteger();
    if (id < 1)
        LevantarErro();
    return id;
}

void RenomearPasta(int idLibAgr, const QString &legenda, db::Connection &conexao)
{
    Executar(conexao, QStringLiteral("update LibAgr set Legenda=:Legenda where idLibAgr=:id"),
             {{QStringLiteral("Legenda"), legenda}, {QStringLiteral("id"), idLibAgr}});
}

void ExcluirPasta(int idLibAgr, db::Connection &conexao)
{
    if (AbrirItensDaPasta(idLibAgr, conexao)->recordCount() > 0)
        LevantarErro();
    Executar(conexao, QStringLiteral("delete from LibAgr where idLibAgr=:id"), {{QStringLiteral("id"), idLibAgr}});
}

int ChamadasDoMenuAgregado(int idPrgAgr, db::Connection &conexao)
{
    return contar(conexao, QStringLiteral("select count(*) from MenuAgr where fkPrgAgr=:id"), {{QStringLiteral("id"), idPrgAgr}});
}

void VerificarAdministradorDoRepositorio()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode usar o repositório de customização"));
}
