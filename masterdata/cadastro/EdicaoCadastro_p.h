/*
 * Reads settings and value lists as plain text, and builds the tabs and bound controls of the
 * registration window. The free functions tolerate a missing module, column, dictionary entry or
 * tab by returning empty text or doing nothing, so callers needn't test first. MontadorDoCadastro
 * keeps the window, one data source and a table name, and its methods create a control, name it
 * and bind it to a column of that source. The grid is the exception, as it takes a source of its
 * own.
 */
#pragma once
#include "masterdata/Controles_p.h"
// What the registration window's sources share: the builder of its bound controls.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace edicaocadastro {

// A company parameter as text; one the database doesn't have reads empty (off).
inline QString ParametroDaEmpresa(const QString &nome)
{
    // A closed parameter table, a missing column and a blank value all read as empty text, so the
    // caller can't tell them apart.
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *campo = ModuloDados->ParametrosEmpresa.findField(nome);
    return campo ? campo->asString().trimmed() : QString();
}

// The dictionary's value list of a column, as the value-list combo takes it.
inline QString ListaDoDicionario(const QString &tabela, const QString &coluna)
{
    // ObterInfoCampo takes the column first and the table second, the reverse of this function's
    // own order.
    const TInfoCampoDicionario *info = ObterInfoCampo(coluna, tabela);
    if (!info)
        return {};
    const std::optional<QStringList> itens = ListaDeValoresDoCampo(info->ValoresAssumidos);
    if (!itens)
        return {};
    QStringList limpos;
    // The loop takes each item by copy because remove changes the string in place. Items "S" and
    // "N" stored with their double quotes come out as S;N.
    for (QString item : *itens)
        limpos << item.remove(u'"').trimmed();
    return limpos.join(u';');
}

// A null field counts as blank, so the result of findField can be passed straight in. Text made
// only of spaces is blank too.
inline bool Branco(const db::Field *f)
{
    return !f || f->asString().trimmed().isEmpty();
}

inline QWidget *NovaGuia(QTabWidget *paginas, const QString &titulo, const QString &nome)
{
    // The page starts without a parent; addTab hands it to the tab widget, which then owns it. Its
    // vertical layout is already installed for the caller to fill.
    auto *p = new QWidget;
    p->setObjectName(nome);
    new QVBoxLayout(p);
    paginas->addTab(p, titulo);
    return p;
}

inline void MostrarGuia(QTabWidget *paginas, QWidget *guia, bool visivel)
{
    // indexOf gives -1 for a page that isn't in this tab widget, and then nothing changes. A
    // hidden page keeps its index and its controls, so it can be shown again later.
    const int i = paginas->indexOf(guia);
    if (i >= 0)
        paginas->setTabVisible(i, visivel);
}

// Builds controls bound to one dataset of the window.
class MontadorDoCadastro {
public:
    // The pointers are only borrowed: the builder frees neither the window nor the source. The
    // table name serves lista alone, to find the column's values in the dictionary.
    MontadorDoCadastro(QWidget *janela, db::DataSource *fonte, const QString &tabela)
        : janela_(janela), fonte_(fonte), tabela_(tabela)
    {
    }

    TDBEdicao *edicao(const QString &nome, const QString &coluna)
    {
        return new TDBEdicao(janela_, nome, fonte_, coluna);
    }
    TDBDataHora *data(const QString &nome, const QString &coluna)
    {
        auto *d = new TDBDataHora(janela_);
        d->setObjectName(nome);
        d->DefinirDataSource(fonte_);
        d->DefinirDataField(coluna);
        return d;
    }
    TDBCaixaMarcacao *marca(const QString &nome, const QString &coluna, const QString &legenda, bool naoQuandoMarcado = false)
    {
        auto *c = new TDBCaixaMarcacao(legenda, janela_);
        c->setObjectName(nome);
        // For columns with the opposite sense to the caption: ticking the box stores "N" and
        // clearing it stores "S". The values are swapped before Ligar, so the box is bound with
        // them in place.
        if (naoQuandoMarcado) {
            c->ValorMarcado = QStringLiteral("N");
            c->ValorDesmarcado = QStringLiteral("S");
        }
        c->Ligar(fonte_, coluna);
        return c;
    }
    TDBListaDeValores *lista(const QString &nome, const QString &coluna)
    {
        auto *l = new TDBListaDeValores(janela_);
        l->setObjectName(nome);
        l->Ligar(fonte_, coluna, ListaDoDicionario(tabela_, coluna));
        return l;
    }
    // A code box followed by the look-up combo of its table.
    QWidget *pesquisa(const QString &nomeCodigo, const QString &nomeCombo, const QString &coluna, db::Dataset &tabela,
                      const QString &chave, const QString &descricao, TDBEdicao **codigo, TDBEdicaoPesquisa **combo)
    {
        // The code box and the combo are bound to the same column, so both show one value. codigo
        // may be null when the caller doesn't need the box.
        TDBEdicao *e = edicao(nomeCodigo, coluna);
        if (codigo)
            *codigo = e;
        return masterdata::LinhaDePesquisa(janela_, fonte_, e, nomeCombo, coluna, tabela, chave, descricao, combo);
    }
    // An editable list bound to a text column: the list helps, any text is kept as typed.
    QComboBox *listaLivre(const QString &nome, const QString &coluna) { return masterdata::ListaLivre(janela_, fonte_, coluna, nome); }
    TGradeEdicao *grade(const QString &nome, db::DataSource *fonte, const QStringList &selecionados)
    {
        auto *g = new TGradeEdicao(janela_);
        g->setObjectName(nome);
        g->setDataSource(fonte);
        g->setSelected(selecionados);
        return g;
    }

private:
    QWidget *janela_;
    db::DataSource *fonte_;
    QString tabela_;
};

// The items of an editable list from the values of one column of a dataset.
inline void PreencherLista(QComboBox *lista, db::Dataset &valores, const QString &coluna)
{
    if (!lista)
        return;
    // The typed text is put back after the refill, even if it isn't among the new items. Signals
    // are blocked until the function ends, so clearing and refilling don't look like a user's
    // change. A closed dataset leaves the list empty but keeps the text; an open one is left at
    // its end.
    const QString atual = lista->currentText();
    const QSignalBlocker b(lista);
    lista->clear();
    if (valores.isActive())
        if (db::Field *f = valores.findField(coluna))
            for (valores.first(); !valores.eof(); valores.next())
                lista->addItem(f->asString());
    lista->setEditText(atual);
}

}
