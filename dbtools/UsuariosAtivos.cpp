#include "dbtools/UsuariosAtivos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/EsquemaPostgres.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace dbtools {

namespace {

QDateTime semMilissegundos(const QDateTime &d)
{
    return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
}

}

qint64 RegistrarConexaoDoPrograma(db::Connection &adm, db::Connection &empresa, const QString &usuario, const QString &computador,
                                  qint64 processo)
{
    QVariant servidor;
    if (database::NoPostgres(empresa)) {
        db::Dataset q;
        q.setConnection(&empresa);
        q.setSql(QStringLiteral("select pg_backend_pid()"));
        q.open();
        servidor = q.field(0).value();
    }
    const QDateTime agora = semMilissegundos(QDateTime::currentDateTime());
    db::Params p;
    p.add(db::Param(QStringLiteral("Usuario"))).setValue(usuario);
    p.add(db::Param(QStringLiteral("Computador"))).setValue(computador);
    p.add(db::Param(QStringLiteral("Processo"))).setValue(processo);
    p.add(db::Param(QStringLiteral("Servidor"), db::FieldType::Integer)).setValue(servidor);
    p.add(db::Param(QStringLiteral("Inicio"))).setValue(agora);
    p.add(db::Param(QStringLiteral("Batimento"))).setValue(agora);
    adm.execute(QStringLiteral("insert into ConexoesDoPrograma (Usuario, Computador, Processo, ProcessoDoServidor, Inicio, Batimento, Encerrar) "
                               "values (:Usuario, :Computador, :Processo, :Servidor, :Inicio, :Batimento, 'N')"),
                p);
    db::Dataset q;
    q.setConnection(&adm);
    q.setSql(QStringLiteral("select max(ID) from ConexoesDoPrograma where Computador = :C and Processo = :P"));
    q.paramByName(QStringLiteral("C")).setValue(computador);
    q.paramByName(QStringLiteral("P")).setValue(processo);
    q.open();
    return q.field(0).value().toLongLong();
}

bool BaterConexaoDoPrograma(db::Connection &adm, qint64 id)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("Agora"))).setValue(semMilissegundos(QDateTime::currentDateTime()));
    p.add(db::Param(QStringLiteral("Id"))).setValue(id);
    adm.execute(QStringLiteral("update ConexoesDoPrograma set Batimento = :Agora where ID = :Id"), p);
    db::Dataset q;
    q.setConnection(&adm);
    q.setSql(QStringLiteral("select Encerrar from ConexoesDoPrograma where ID = :Id"));
    q.paramByName(QStringLiteral("Id")).setValue(id);
    q.open();
    return !q.eof() && q.field(0).asString() != u"S";
}

void RemoverConexaoDoPrograma(db::Connection &adm, qint64 id)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("Id"))).setValue(id);
    adm.execute(QStringLiteral("delete from ConexoesDoPrograma where ID = :Id"), p);
}

std::vector<TUsuarioAtivo> UsuariosAtivos(db::Connection &adm, bool alfabetica, const QDateTime &agora)
{
    db::Dataset q(QStringLiteral("qryProcessos"));
    q.setConnection(&adm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select ID, Usuario, Computador, Processo, Inicio from ConexoesDoPrograma "
                            "where Batimento >= :Desde and Encerrar <> 'S' order by ID"));
    q.paramByName(QStringLiteral("Desde")).setValue(semMilissegundos(agora.addSecs(-60 * kMinutosSemSinal)));
    q.open();
    // one line per copy: its first row
    std::map<std::pair<QString, qint64>, TUsuarioAtivo> copias;
    for (; !q.eof(); q.next()) {
        const QString usuario = q.fieldByName(QStringLiteral("Usuario")).asString().trimmed();
        if (usuario.isEmpty())
            continue;
        const auto chave = std::make_pair(q.fieldByName(QStringLiteral("Computador")).asString().toUpper(),
                                          q.fieldByName(QStringLiteral("Processo")).value().toLongLong());
        if (copias.count(chave))
            continue;
        const QDateTime inicio = q.fieldByName(QStringLiteral("Inicio")).value().toDateTime();
        copias[chave] = {0, usuario, q.fieldByName(QStringLiteral("Computador")).asString(), std::max<qint64>(0, inicio.secsTo(agora) / 60)};
    }
    std::vector<TUsuarioAtivo> r;
    for (auto &[chave, u] : copias)
        r.push_back(u);
    std::stable_sort(r.begin(), r.end(), [alfabetica](const TUsuarioAtivo &a, const TUsuarioAtivo &b) {
        if (alfabetica)
            return a.Usuario.compare(b.Usuario, Qt::CaseInsensitive) < 0;
        return a.Minutos > b.Minutos;
    });
    for (size_t i = 0; i < r.size(); ++i)
        r[i].Ordem = qint64(i + 1);
    return r;
}

int EliminarProcesso(db::Connection &adm, const QString &quem, const QString &usuario, const QString &computador)
{
    // the menu alone does not keep an operator from ending the others' work
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Somente um administrador pode eliminar processos"));
    db::Dataset q;
    q.setConnection(&adm);
    q.setSql(QStringLiteral("select ID, ProcessoDoServidor from ConexoesDoPrograma where Usuario = :U and Computador = :C and Encerrar <> 'S'"));
    q.paramByName(QStringLiteral("U")).setValue(usuario);
    q.paramByName(QStringLiteral("C")).setValue(computador);
    q.open();
    std::vector<std::pair<qint64, QVariant>> linhas;
    for (; !q.eof(); q.next())
        linhas.emplace_back(q.field(0).value().toLongLong(), q.field(1).value());
    for (const auto &[id, servidor] : linhas) {
        db::Params p;
        p.add(db::Param(QStringLiteral("Id"))).setValue(id);
        adm.execute(QStringLiteral("update ConexoesDoPrograma set Encerrar = 'S' where ID = :Id"), p);
        // who ended whom stays in the operations log
        db::Dataset log(QStringLiteral("insRegMov"));
        log.setConnection(&adm);
        log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tabela = 'ConexoesDoPrograma', @Tipo = :Tipo, @Complemento = :Complemento"));
        log.paramByName(QStringLiteral("Operador")).setValue(quem);
        log.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Eliminar processo"));
        log.paramByName(QStringLiteral("Complemento")).setValue(QStringLiteral("Usuario=%1, Computador=%2").arg(usuario, computador));
        log.execSQL();
        if (database::NoPostgres(adm) && !servidor.isNull()) {
            db::Dataset t;
            t.setConnection(&adm);
            t.setSql(QStringLiteral("select pg_terminate_backend(cast(:P as int))"));
            t.paramByName(QStringLiteral("P")).setValue(servidor.toLongLong());
            t.open();
        }
    }
    return int(linhas.size());
}

void AbrirUsuariosAtivos()
{
    TAmpulheta ampulheta;
    MostrarForm(new TUsuariosAtivos(ui::mainWindow()));
}

namespace {

struct TConexaoDestaCopia {
    qint64 id = 0;
    std::unique_ptr<QTimer> batimento;
};

TConexaoDestaCopia &conexaoDestaCopia()
{
    static TConexaoDestaCopia c;
    return c;
}

}

void RegistrarUsuariosAtivos()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::BancoDeDadosUsuarios, [](const TPedidoDoMenu &) { AbrirUsuariosAtivos(); }}});
    GanchosConexao().conectado = [](TModuloDados &modulo) {
        TConexaoDestaCopia &c = conexaoDestaCopia();
        try {
            c.id = RegistrarConexaoDoPrograma(modulo.EmpresaAdm, modulo.Empresa, UsuarioConexao, QSysInfo::machineHostName(),
                                              QCoreApplication::applicationPid());
        } catch (const db::Error &) {
            c.id = 0; // a database without the table: nothing to show the others
            return;
        }
        c.batimento = std::make_unique<QTimer>();
        c.batimento->setInterval(60 * 1000);
        QObject::connect(c.batimento.get(), &QTimer::timeout, [] {
            TConexaoDestaCopia &c = conexaoDestaCopia();
            if (!ModuloDados || !c.id)
                return;
            bool viva = true;
            try {
                viva = BaterConexaoDoPrograma(ModuloDados->EmpresaAdm, c.id);
            } catch (const db::Error &) {
                return; // the next beat tries again
            }
            if (!viva) {
                c.batimento->stop();
                MensagemAdvertencia(QString::fromUtf8("O administrador encerrou a conexão desta estação. O programa será fechado."));
                QApplication::closeAllWindows();
            }
        });
        c.batimento->start();
    };
    GanchosConexao().desconectando = [](TModuloDados &modulo) {
        TConexaoDestaCopia &c = conexaoDestaCopia();
        c.batimento.reset();
        if (c.id)
            RemoverConexaoDoPrograma(modulo.EmpresaAdm, c.id);
        c.id = 0;
    };
}

}

TUsuariosAtivos::TUsuariosAtivos(QWidget *dono)
    : TJanela(dono, false)
{
    setObjectName(QStringLiteral("UsuariosAtivos"));
    setWindowTitle(QString::fromUtf8("Usuários ativos"));
    auto *layout = new QVBoxLayout(this);
    grdProcessos = new QTableWidget(0, 4, this);
    grdProcessos->setObjectName(QStringLiteral("grdProcessos"));
    grdProcessos->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QString::fromUtf8("Usuário"), QStringLiteral("Computador"), QStringLiteral("Minutos")});
    grdProcessos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProcessos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProcessos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProcessos->setMinimumSize(444, 160);
    grdProcessos->horizontalHeader()->setStretchLastSection(true);
    grdProcessos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *eliminar = new QAction(QStringLiteral("Eliminar processo..."), grdProcessos);
    eliminar->setObjectName(QStringLiteral("EliminarProcesso"));
    grdProcessos->addAction(eliminar);
    layout->addWidget(grdProcessos);
    auto *baixo = new QHBoxLayout;
    cbxOrdem = new QCheckBox(QString::fromUtf8("Ordem alfabética"), this);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addWidget(cbxOrdem);
    baixo->addStretch();
    baixo->addWidget(btnAtualizar);
    baixo->addWidget(btnFechar);
    layout->addLayout(baixo);
    Memoria.addText(QStringLiteral("cbxOrdem.Checked"), [this] { return cbxOrdem->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); },
                    [this](const QString &v) { cbxOrdem->setChecked(v == u"S"); });
    connect(btnAtualizar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TUsuariosAtivos::btnAtualizarClick"), [this] { Atualizar(); }));
    connect(eliminar, &QAction::triggered, this, Protegido(this, QStringLiteral("TUsuariosAtivos::EliminarProcesso"), [this] { EliminarSelecionado(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    InicializarCustomizacao();
    Atualizar();
}

void TUsuariosAtivos::Atualizar()
{
    TAmpulheta ampulheta;
    linhas_ = dbtools::UsuariosAtivos(ModuloDados->EmpresaAdm, cbxOrdem->isChecked());
    grdProcessos->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const dbtools::TUsuarioAtivo &u = linhas_[size_t(i)];
        const QStringList textos{QString::number(u.Ordem), u.Usuario, u.Computador, QString::number(u.Minutos)};
        for (int c = 0; c < textos.size(); ++c)
            grdProcessos->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    if (!linhas_.empty())
        grdProcessos->setCurrentCell(0, 0);
}

void TUsuariosAtivos::EliminarSelecionado()
{
    const int linha = grdProcessos->currentRow();
    if (linha < 0 || linha >= int(linhas_.size()))
        return;
    const dbtools::TUsuarioAtivo u = linhas_[size_t(linha)];
    if (MensagemPergunta(QString::fromUtf8("Eliminar o processo de %1 no computador %2?").arg(u.Usuario, u.Computador), 4) != 6)
        return;
    dbtools::EliminarProcesso(ModuloDados->EmpresaAdm, UsuarioConexao, u.Usuario, u.Computador);
    Atualizar();
}
