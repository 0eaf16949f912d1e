// A routine made for a window that has none, and the repository folders that copy the path of
// the main-menu item that opened the window.
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ModeloDeParametros.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// `id` is bound only when positive, so `sql` must carry `:id` in exactly that case;
// ObterUltimaOrdemDaPastaPorId derives both from the same test.
int maiorOrdem(const QString &sql, int id)
{
    db::Dataset q(QStringLiteral("qryUltimaOrdem"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(sql);
    if (id > 0)
        q.paramByName(QStringLiteral("id")).setValue(id);
    q.open();
    // max() over no rows still returns one row, holding null; it becomes 0, so the first entry of
    // an empty folder gets Ordem 10.
    return q.field(0).isNull() ? 0 : q.field(0).asInteger();
}

// The menu item that holds `item` as one of its entries; null at the menu bar.
QAction *itemPai(const QAction *item)
{
    // a menu of the bar is itself an entry of the bar or of another menu; the popup of the
    // bar's overflow button, which also holds first-level items, is an entry of neither
    for (QObject *o : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(o))
            for (QObject *dono : menu->menuAction()->associatedObjects())
                if (qobject_cast<QMenu *>(dono) || qobject_cast<QMenuBar *>(dono))
                    return menu->menuAction();
    // Null ends the upward walk in ObterIdLibAgrDeItemDeMenu.
    return nullptr;
}

// Cuts the caption at its first "...", so "&Clientes..." gives the folder "Clientes".
QString legendaDaPasta(const QString &legenda)
{
    QString texto = RetirarAtalhoDaLegenda(legenda);
    if (const qsizetype reticencias = texto.indexOf(QStringLiteral("...")); reticencias >= 0)
        texto = texto.left(reticencias);
    return texto.trimmed();
}

}

// A single "&" is dropped and a doubled one yields one literal "&": "&Vendas && Compras" becomes
// "Vendas & Compras". ppiDefinirEventoClick relies on this to undo the doubling done for the menu.
QString RetirarAtalhoDaLegenda(const QString &legenda)
{
    QString texto;
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda[i] == u'&') {
            if (i + 1 < legenda.size() && legenda[i + 1] == u'&')
                texto += u'&', ++i;
            continue;
        }
        texto += legenda[i];
    }
    return texto;
}

// Subfolders and routines of a folder share one numbering, so the higher of the two maxima counts:
// folders up to 20 and routines up to 30 give 30, and the callers write 40. An id of 0 or less
// stands for the root, whose rows have a null parent.
int ObterUltimaOrdemDaPastaPorId(int idLibAgr)
{
    if (!ModuloDados)
        return 0;
    const QString pasta = idLibAgr > 0 ? QStringLiteral("=:id") : QStringLiteral(" is null");
    return std::max(maiorOrdem(QStringLiteral("select max(Ordem) from LibAgr where ItemDe") + pasta, idLibAgr),
                    maiorOrdem(QStringLiteral("select max(Ordem) from PrgAgr where fkLibAgr") + pasta, idLibAgr));
}

// Finds the folder by caption under its parent, or creates it there, and returns its id. The root
// needs "is null", because "ItemDe=" compared with null would match no row.
int TLibCamposAgregados::ObterPastaDoRepositorio(const QString &legenda, int pai)
{
    db::Dataset insLibAgr(QStringLiteral("insLibAgr"));
    insLibAgr.setConnection(&ModuloDados->Empresa);
    insLibAgr.setSql(QStringList{QStringLiteral("select * from LibAgr where Legenda=:Legenda"),
                                 pai > 0 ? QStringLiteral("and ItemDe=:ItemDe") : QStringLiteral("and ItemDe is null")});
    insLibAgr.paramByName(QStringLiteral("Legenda")).setValue(legenda);
    if (pai > 0)
        insLibAgr.paramByName(QStringLiteral("ItemDe")).setValue(pai);
    insLibAgr.open();
    if (insLibAgr.isEmpty()) {
        // Read before the append, so the new row plays no part in its own order number.
        const int ordem = ObterUltimaOrdemDaPastaPorId(pai) + 10;
        insLibAgr.append();
        insLibAgr.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        insLibAgr.fieldByName(QStringLiteral("Legenda")).setValue(legenda);
        insLibAgr.fieldByName(QStringLiteral("ItemDe")).setValue(pai > 0 ? QVariant(pai) : QVariant());
        insLibAgr.post();
    }
    // The current row is either the first match or the row just posted, whose id the dataset must
    // hold after post().
    return insLibAgr.fieldByName(QStringLiteral("idLibAgr")).asInteger();
}

int TLibCamposAgregados::ObterIdLibAgrDeItemDeMenu(const QString &item)
{
    QAction *acao = ObterItemDoMenu(item);
    if (!acao)
        LevantarErro();
    QStringList legendas;
    // Climbing from the item and prepending gives the path from the top down. The item itself
    // becomes the last folder: "Cadastros" > "Clientes..." yields "Menu principal", "Cadastros",
    // "Clientes".
    for (QAction *a = acao; a; a = itemPai(a))
        legendas.prepend(legendaDaPasta(a->text()));
    legendas.prepend(QStringLiteral("Menu principal"));
    int pasta = 0;
    // Each folder found or made is the parent of the next; 0 starts at the root, and the last id
    // is the result.
    for (const QString &legenda : legendas)
        pasta = ObterPastaDoRepositorio(legenda, pasta);
    return pasta;
}

void TLibCamposAgregados::CriarRotinaParaTela(QWidget *janela)
{
    if (MensagemPergunta(QStringLiteral("Você deseja criar nova rotina de customização para esta tela ?"), 4 | 0x100) != 6)
        return;
    const QString nomeBase = ObterNomeBase(janela->objectName());
    const bool edicao = qobject_cast<TEdicaoBase *>(janela) != nullptr;
    const QString tipo = edicao ? QStringLiteral("Edição") : QStringLiteral("Tela");
    const QString classe = edicao ? QStringLiteral("TEdicaoBase") : QStringLiteral("TJanela");
    const TModeloDeParametros modelo = MontarModeloDeParametros(edicao ? QStringLiteral("TEdicaoBase") : QStringLiteral("Tela"));

    db::Dataset rotinas(QStringLiteral("qryPrgAgrDoNome"));
    rotinas.setConnection(&ModuloDados->EmpresaAdm);
    rotinas.setSql(QStringList{QStringLiteral("select * from PrgAgr where Nome=:Nome and Linguagem='VCL'")});
    QString parametros = QStringLiteral("Nome=") + nomeBase;
    QString nome;
    // Asks until the name is free. `parametros` keeps what was typed between rounds, and
    // cancelling leaves before anything is written. On the way out `rotinas` is open and empty,
    // ready for the append below.
    for (;;) {
        if (!EditarListaDeValores(parametros, modelo, QStringLiteral("Customização de tela: Parâmetros"), true))
            return;
        nome = ObterValorDeParametro(QStringLiteral("Nome"), parametros).trimmed();
        rotinas.close();
        rotinas.paramByName(QStringLiteral("Nome")).setValue(nome);
        rotinas.open();
        if (rotinas.isEmpty())
            break;
        MensagemErro(QStringLiteral("Já existe customização com este nome"));
    }

    // Declared outside the block because the hourglass ends with it, before the repository opens
    // on this id.
    int idPrgAgr = 0;
    {
        TAmpulheta ampulheta;
        const auto *base = qobject_cast<TJanela *>(janela);
        const QString item = base && base->Solicitante ? base->Solicitante->Nome : QString();
        // A window with no requesting menu item puts its routine at the root, stored as a null
        // fkLibAgr.
        const int pasta = item.isEmpty() ? 0 : ObterIdLibAgrDeItemDeMenu(item);
        QStringList itens;
        // The name has a column of its own, so it is left out of the stored parameter list.
        for (const QString &par : LerCommaText(parametros))
            if (!par.startsWith(QStringLiteral("Nome="), Qt::CaseInsensitive))
                itens << par;
        if (!item.isEmpty())
            itens << QStringLiteral("ItemDoMenu=") + item;
        itens << QStringLiteral("Classe=") + classe << QStringLiteral("NomeTelaBase=") + nomeBase;
        const int ordem = ObterUltimaOrdemDaPastaPorId(pasta) + 10;
        rotinas.append();
        rotinas.fieldByName(QStringLiteral("fkLibAgr")).setValue(pasta > 0 ? QVariant(pasta) : QVariant());
        rotinas.fieldByName(QStringLiteral("Nome")).setValue(nome);
        rotinas.fieldByName(QStringLiteral("Linguagem")).setValue(QStringLiteral("VCL"));
        rotinas.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        rotinas.fieldByName(QStringLiteral("Parametros")).setValue(MontarCommaText(itens));
        rotinas.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        rotinas.post();
        idPrgAgr = rotinas.fieldByName(QStringLiteral("idPrgAgr")).asInteger();
    }
    // Opened again from the repository, the window comes with its new routine.
    if (AbrirRepositorioDeCustomizacao(idPrgAgr))
        ppiForcarFechamentoClick();
}
