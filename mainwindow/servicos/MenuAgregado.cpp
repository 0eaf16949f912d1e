#include "mainwindow/servicos/MenuAgregado.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {
struct TEstadoDoMenuAgregado {
    QPointer<QMenuBar> menu;
    QString sistema;
    QString descricao;
};
TEstadoDoMenuAgregado &estadoDoMenuAgregado()
{
    static TEstadoDoMenuAgregado e;
    return e;
}
}

QMenuBar *MenuDaUltimaMontagem() { return estadoDoMenuAgregado().menu; }
QString SistemaDaUltimaMontagem() { return estadoDoMenuAgregado().sistema; }
QString DescricaoDaUltimaMontagem() { return estadoDoMenuAgregado().descricao; }

std::unique_ptr<db::Dataset> AbrirItensDoGrupo(const QString &grupo, int pai)
{
    auto itens = std::make_unique<db::Dataset>(QStringLiteral("qryMenuAgr"));
    itens->setConnection(&ModuloDados->EmpresaAdm);
    itens->setLockType(db::LockType::ReadOnly);
    itens->setSql(QStringList{
        QStringLiteral("select * from MenuAgr where Grupo=:Grupo and (Modulo=:Modulo or Modulo is null) and"),
        pai == 0 ? QStringLiteral("MenuDe is null") : QStringLiteral("MenuDe=%1").arg(pai),
        QStringLiteral("order by Ordem")});
    itens->paramByName(QStringLiteral("Grupo")).setValue(grupo);
    itens->paramByName(QStringLiteral("Modulo")).setValue(estadoDoMenuAgregado().sistema);
    itens->open();
    return itens;
}

void AtualizarMenuAgregado(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    RemoverTodosOsItensAgregados(menu);
    MontarMenuAgregado(menu, sistema, descricao);
}

void MontarMenuAgregado(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    if (!ModuloDados)
        return;
    estadoDoMenuAgregado() = {menu, sistema, descricao};
}

void RemoverTodosOsItensAgregados(QMenuBar *) {}
void RemoverItensAgregados(QMenu *) {}
void IncluirItensAgregados(QMenu *) {}
void RenovarItensDoMenuSuperior(QMenu *) {}
void TCliqueDeMenu::OnClickNoItemDoMenu(QObject *) {}
void ExecutarAcaoMenuAgr(QObject *, int, const QString &) {}
QString ObterMenusDoPrograma(int, int &quantidade)
{
    quantidade = 0;
    return {};
}
bool EhItemDoMenuAgregado(const QString &nome) { return nome.startsWith(PrefixoDoMenuAgregado); }
