/*
 * Shows and edits how one input of one bulletin was consumed, one grid row per Consumo record.
 * CarregarInsumo sets the bulletin, input and stock, then carregarLinhas fills the grid and adds a
 * blank line for a new record. A typed cell goes through celulaAlterada, which checks it and
 * stores ids behind the cells, and then through gravarLinha, which writes the row at once and
 * queues a reload. The ids of the record, the service and the equipment live in the cells' user
 * data, while preenchendo_ keeps the code's own cell changes from being taken for typing.
 */
#include "works/boletim/EdicaoBoletimDistribuicao.h"
#include "works/indireto/ListaNaCelula.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/boletim/Boletim.h"
#include "works/boletim/EdicaoBoletim.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace obras_distribuicao {

// Runs a query in its constructor and stands on the first row afterwards. Values are bound by
// position: {Boletim, Insumo} fills :P0 and :P1, so the list must follow the numbering in the SQL.
// Used as a temporary, it lives until the end of the full expression, long enough to read one
// field.
struct ConsultaDaDistribuicao {
    ConsultaDaDistribuicao(const QString &sql, const QVariantList &valores = {}) : d(QStringLiteral("qryDistribuicao"))
    {
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
        d.open();
    }
    // Reads from the current row, so the same name gives another value after d.next().
    QVariant operator[](const char *nome) { return d.fieldByName(QString::fromUtf8(nome)).value(); }
    db::Dataset d;
};

// One fixed locale both writes and reads quantities, whatever the system's settings. Text shown in
// the grid can therefore be parsed back: 1234.5 appears as "1.234,5000" and reads as 1234.5 again.
const QLocale &brasilDaDistribuicao()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString quatroCasas(double v) { return brasilDaDistribuicao().toString(v, 'f', 4); }

// The text is what the user sees, and dado is what the code reads back later, such as a record id
// or a former quantity. Only the edit flag is removed for a fixed cell, so it can still be
// selected.
QTableWidgetItem *celulaDaDistribuicao(const QString &texto, bool editavel, const QVariant &dado = {})
{
    auto *c = new QTableWidgetItem(texto);
    if (!editavel)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    c->setData(Qt::UserRole, dado);
    return c;
}

}

using namespace obras_distribuicao;
using Col = TEdicaoBoletimDistribuicao::Coluna;

// Builds the window empty; CarregarInsumo has to follow, since it sets the bulletin and input that
// every later query and write uses.
TEdicaoBoletimDistribuicao::TEdicaoBoletimDistribuicao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoBoletimDistribuicao"));
    setWindowTitle(QString::fromUtf8("Distribuição por serviço e equipamento"));
    lblInsumo = new QLabel(this);
    lblInsumo->setObjectName(QStringLiteral("lblInsumo"));
    grdConsumo = new QTableWidget(0, 9, this);
    grdConsumo->setObjectName(QStringLiteral("grdConsumo"));
    grdConsumo->setHorizontalHeaderLabels({QString::fromUtf8("Classificação"), QStringLiteral("Quantidade~Prevista"), QStringLiteral("Quantidade~Consumida"),
                                           QString::fromUtf8("Serviço~Número"), QString::fromUtf8("Serviço~Código"), QString::fromUtf8("Serviço~Descrição"),
                                           QString::fromUtf8("Equipamento~Número"), QString::fromUtf8("Equipamento~Código"),
                                           QString::fromUtf8("Equipamento~Descrição")});
    // the expense classifications by code and description; a new one from their editor
    grdConsumo->setItemDelegateForColumn(Col::Classificacao, new TListaNaCelula(grdConsumo, [] { return ClassificacoesDeDespesa(); }));
    OferecerNovaClassificacao(grdConsumo);
    grdConsumo->horizontalHeader()->setSectionResizeMode(Col::ServicoDescricao, QHeaderView::Stretch);
    auto *rodape = new QHBoxLayout;
    rotEstoqueInicial = new QLabel(QStringLiteral("Estoque inicial"), this);
    lblEstoqueInicial = new QLabel(this);
    lblEstoqueInicial->setObjectName(QStringLiteral("lblEstoqueInicial"));
    auto *rotConsumo = new QLabel(QStringLiteral("Consumo"), this);
    lblConsumo = new QLabel(this);
    lblConsumo->setObjectName(QStringLiteral("lblConsumo"));
    rotEstoqueFinal = new QLabel(QStringLiteral("Estoque final"), this);
    lblEstoqueFinal = new QLabel(this);
    lblEstoqueFinal->setObjectName(QStringLiteral("lblEstoqueFinal"));
    for (QWidget *w : std::initializer_list<QWidget *>{rotEstoqueInicial, lblEstoqueInicial, rotConsumo, lblConsumo, rotEstoqueFinal, lblEstoqueFinal})
        rodape->addWidget(w);
    rodape->addStretch(1);
    btnExcluirLinha = new QPushButton(QStringLiteral("Excluir linha"), this);
    btnExcluirLinha->setObjectName(QStringLiteral("btnExcluirLinha"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // In a QDialog an auto-default button answers Enter, so without this an Enter meant for the
    // grid could close the window or start a deletion.
    for (QPushButton *b : {btnExcluirLinha, btnFechar})
        b->setAutoDefault(false);
    rodape->addWidget(btnExcluirLinha);
    rodape->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    auto *cabecalho = new QFormLayout;
    cabecalho->addRow(QStringLiteral("Insumo:"), lblInsumo);
    raiz->addLayout(cabecalho);
    raiz->addWidget(grdConsumo, 1);
    raiz->addLayout(rodape);
    resize(900, 420);

    // Nothing is saved here, because each accepted cell change has already been written by
    // gravarLinha.
    connect(btnFechar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnExcluirLinha, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBoletimDistribuicao::btnExcluirLinhaClick"), [this] { ExcluirLinha(); }));
    // cellChanged fires for changes made by code as well as by the user, hence the flag test
    // first. When the protected call reports failure, the rows are reloaded so that the grid shows
    // the stored values again and not the refused text.
    connect(grdConsumo, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (preenchendo_)
            return;
        if (!ExecutarProtegido(this, QStringLiteral("TEdicaoBoletimDistribuicao::grdConsumoChange"), [&] { celulaAlterada(linha, coluna); }))
            recarregarLinhas();
    });
}

// Order matters here: EhEquipamento and mascara_ must be known before carregarLinhas, and the
// bulletin's works has to be read before its mask. The stock comes from the caller and is not read
// again while the window is open.
void TEdicaoBoletimDistribuicao::CarregarInsumo(int boletim, int insumo, double estoque)
{
    Boletim = boletim;
    Insumo = insumo;
    Estoque = estoque;
    ConsultaDaDistribuicao r(QStringLiteral("select CODREF, IDENT, Unidade, TipoInsumo from REF where NUMREF = :P0"), {insumo});
    if (r.d.eof())
        throw EErro(QString::fromUtf8("Insumo %1 não encontrado").arg(insumo));
    // Decides the layout and the writing: an equipment input shows no stock and no equipment
    // columns, and its rows are saved without an equipment.
    EhEquipamento = r["TipoInsumo"].toString().trimmed() == u"Equipamento";
    const QString codigo = r["CODREF"].toString().trimmed();
    lblInsumo->setText((codigo.isEmpty() ? QString() : codigo + QStringLiteral(" - ")) + r["IDENT"].toString() + QStringLiteral(" - ") + r["Unidade"].toString());
    // Visibility is set in both directions, so loading another kind of input into the same window
    // brings the hidden columns and labels back.
    for (int c : {Col::EquipamentoNumero, Col::EquipamentoCodigo, Col::EquipamentoDescricao})
        grdConsumo->setColumnHidden(c, EhEquipamento);
    rotEstoqueInicial->setVisible(!EhEquipamento);
    lblEstoqueInicial->setVisible(!EhEquipamento);
    rotEstoqueFinal->setVisible(!EhEquipamento);
    lblEstoqueFinal->setVisible(!EhEquipamento);
    const int obra = ConsultaDaDistribuicao(QString::fromUtf8("select Obra from Boletim where [Número] = :P0"), {boletim})["Obra"].toInt();
    mascara_ = ConsultaDaDistribuicao(QString::fromUtf8("select Mascara from Obra where [Número] = :P0"), {obra})["Mascara"].toString().trimmed();
    carregarLinhas();
}

// Rebuilds all rows from the database and sums Consumo again from zero. Any text typed but not yet
// written, such as a quantity on the blank line, is lost.
void TEdicaoBoletimDistribuicao::carregarLinhas()
{
    // Filling the cells raises cellChanged; without the flag each loaded value would be checked
    // and written back as if typed.
    preenchendo_ = true;
    grdConsumo->setRowCount(0);
    Consumo = 0;
    // The left joins keep a consumption row that has no service or no equipment. The description
    // comes from the catalogue service when there is one, and otherwise from the title in the
    // works' own list.
    ConsultaDaDistribuicao q(QString::fromUtf8("select c.Id_Consumo, c.[Classificação] as Classe, c.QtdePrevista, c.Qtde, c.[Id_Produção] as Producao, "
                                               "c.Equipamento, v.[Número] as ServicoNumero, s.[Código] as ServicoCodigo, "
                                               "coalesce(v.[Descrição], s.Titulo) as ServicoDescricao, e.CODREF as EquipamentoCodigo, e.IDENT as EquipamentoNome "
                                               "from Consumo c left join [Produção] p on p.[Id_Produção] = c.[Id_Produção] "
                                               "left join [ServiçosObra] s on s.Identificador = p.[Id_ServiçosObra] left join [Serviço] v on v.[Número] = s.[Serviço] "
                                               "left join REF e on e.NUMREF = c.Equipamento where c.Boletim = :P0 and c.Insumo = :P1 order by c.Id_Consumo"),
                             {Boletim, Insumo});
    for (; !q.d.eof(); q.d.next()) {
        const int i = grdConsumo->rowCount();
        grdConsumo->insertRow(i);
        const double qtde = q["Qtde"].toDouble();
        // A null quantity adds 0 but its cell stays empty, so rows of 2.5, null and 1.25 give a
        // Consumo of 3.75.
        Consumo += qtde;
        // The record's id sits behind the classification cell; gravarLinha and ExcluirLinha read
        // it from there.
        grdConsumo->setItem(i, Col::Classificacao, celulaDaDistribuicao(q["Classe"].toString().trimmed(), true, q["Id_Consumo"]));
        grdConsumo->setItem(i, Col::Prevista, celulaDaDistribuicao(q["QtdePrevista"].isNull() ? QString() : quatroCasas(q["QtdePrevista"].toDouble()), false));
        // The unrounded quantity is kept behind the cell, so celulaAlterada still knows the former
        // value after the text has been changed.
        grdConsumo->setItem(i, Col::Consumida, celulaDaDistribuicao(q["Qtde"].isNull() ? QString() : quatroCasas(qtde), true, qtde));
        // The visible number is the catalogue's, but the user data is the Id_Produção, which is
        // what the row is saved with.
        grdConsumo->setItem(i, Col::ServicoNumero, celulaDaDistribuicao(q["ServicoNumero"].toString(), true, q["Producao"]));
        grdConsumo->setItem(i, Col::ServicoCodigo, celulaDaDistribuicao(CodigoNaMascara(q["ServicoCodigo"].toString(), mascara_), false));
        grdConsumo->setItem(i, Col::ServicoDescricao, celulaDaDistribuicao(q["ServicoDescricao"].toString(), false));
        grdConsumo->setItem(i, Col::EquipamentoNumero, celulaDaDistribuicao(q["Equipamento"].toString(), true, q["Equipamento"]));
        grdConsumo->setItem(i, Col::EquipamentoCodigo, celulaDaDistribuicao(q["EquipamentoCodigo"].toString(), false));
        grdConsumo->setItem(i, Col::EquipamentoDescricao, celulaDaDistribuicao(q["EquipamentoNome"].toString(), false));
    }
    acrescentarLinhaNova();
    preenchendo_ = false;
    AtualizarRodape();
}

// The queued reload runs outside the caller's protected call, so it needs a protection of its own.
void TEdicaoBoletimDistribuicao::recarregarLinhas()
{
    // after the grid's editor has closed: the cell being committed belongs to the rows rebuilt
    QMetaObject::invokeMethod(
        this, [this] { ExecutarProtegido(this, QStringLiteral("TEdicaoBoletimDistribuicao::carregarLinhas"), [this] { carregarLinhas(); }); },
        Qt::QueuedConnection);
}

void TEdicaoBoletimDistribuicao::acrescentarLinhaNova()
{
    const int i = grdConsumo->rowCount();
    grdConsumo->insertRow(i);
    for (int c = 0; c < grdConsumo->columnCount(); ++c) {
        const bool editavel = c == Col::Classificacao || c == Col::Consumida || c == Col::ServicoNumero || c == Col::EquipamentoNumero;
        // The blank line carries no id, which marks it as not yet stored. Its former quantity is 0
        // because Consumo does not include it.
        grdConsumo->setItem(i, c, celulaDaDistribuicao(QString(), editavel, c == Col::Consumida ? QVariant(0.0) : QVariant()));
    }
}

// Depends on Estoque and Consumo being current: a stock of 100 with 37.5 consumed shows a final
// stock of 62,5000.
void TEdicaoBoletimDistribuicao::AtualizarRodape()
{
    lblEstoqueInicial->setText(quatroCasas(Estoque));
    lblConsumo->setText(quatroCasas(Consumo));
    lblEstoqueFinal->setText(quatroCasas(Estoque - Consumo));
}

// Checks the typed cell, updates the ids behind it and then hands the row to gravarLinha. A
// refused value throws before anything is written, and the caller reloads the grid.
void TEdicaoBoletimDistribuicao::celulaAlterada(int linha, int coluna)
{
    QTableWidgetItem *c = grdConsumo->item(linha, coluna);
    const QString texto = c->text().trimmed();
    if (coluna == Col::Consumida) {
        // Empty text counts as 0 and is valid; other text must parse completely in the Brazilian
        // format.
        bool ok = texto.isEmpty();
        const double q = texto.isEmpty() ? 0 : brasilDaDistribuicao().toDouble(texto, &ok);
        if (!ok)
            throw EErro(QString::fromUtf8("'%1' não é uma quantidade válida").arg(texto));
        // Consumo still includes this row's former quantity, so both are passed on. With a Consumo
        // of 40 and a row going from 10 to 25, the new total would be 40 - 10 + 25 = 55.
        ConferirConsumoDistribuido(Estoque, Consumo, c->data(Qt::UserRole).toDouble(), q, EhEquipamento);
    } else if (coluna == Col::ServicoNumero && !texto.isEmpty()) {
        // a service of the bulletin, by its catalogue number or its code
        QString codigo = texto;
        // Drops the mask's separators so that the code can be compared as stored: "01.02" becomes
        // "0102". The catalogue number is compared with the text as typed. If several productions
        // match, the first by description is taken.
        codigo.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        ConsultaDaDistribuicao s(QString::fromUtf8("select p.[Id_Produção] as Id from [Produção] p join [ServiçosObra] s on s.Identificador = p.[Id_ServiçosObra] "
                                                   "left join [Serviço] v on v.[Número] = s.[Serviço] where p.Boletim = :P0 "
                                                   "and (cast(v.[Número] as varchar(20)) = :P1 or s.[Código] = :P2) order by coalesce(v.[Descrição], s.Titulo)"),
                                 {Boletim, texto, codigo});
        if (s.d.eof())
            throw EErro(QString::fromUtf8("Serviço '%1' não está no boletim %2").arg(texto).arg(Boletim));
        // Clearing the equipment cells would raise cellChanged and write the row half changed, so
        // the flag covers the whole swap.
        preenchendo_ = true;
        c->setData(Qt::UserRole, s["Id"]);
        // a row goes to a service or to an equipment
        grdConsumo->item(linha, Col::EquipamentoNumero)->setText(QString());
        grdConsumo->item(linha, Col::EquipamentoNumero)->setData(Qt::UserRole, QVariant());
        preenchendo_ = false;
    } else if (coluna == Col::EquipamentoNumero && !texto.isEmpty()) {
        // Text that is not a number becomes 0 in toInt and is looked up as 0. Inactive equipment
        // is refused, and a null Inativo counts as active.
        ConsultaDaDistribuicao e(QStringLiteral("select NUMREF from REF where NUMREF = :P0 and coalesce(Inativo, 'N') = 'N' and TipoInsumo = 'Equipamento'"),
                                 {texto.toInt()});
        if (e.d.eof())
            throw EErro(QString::fromUtf8("Equipamento '%1' não encontrado").arg(texto));
        preenchendo_ = true;
        c->setData(Qt::UserRole, e["NUMREF"]);
        grdConsumo->item(linha, Col::ServicoNumero)->setText(QString());
        grdConsumo->item(linha, Col::ServicoNumero)->setData(Qt::UserRole, QVariant());
        preenchendo_ = false;
    } else if (coluna == Col::Classificacao && !texto.isEmpty()) {
        // read at the moment: a classification another window just added is there
        if (ConsultaDaDistribuicao(QString::fromUtf8("select [Código] from DespesaCls where [Código] = :P0"), {texto}).d.eof())
            throw EErro(QString::fromUtf8("Classificação '%1' não encontrada").arg(texto));
    } else if (texto.isEmpty() && (coluna == Col::ServicoNumero || coluna == Col::EquipamentoNumero)) {
        // gravarLinha reads the id and not the text, so an emptied number must also lose the id
        // behind it.
        c->setData(Qt::UserRole, QVariant());
    }
    gravarLinha(linha);
}

// Collects the row from its cells and saves it, with id 0 for a new record. The ids come from user
// data, but the classification and the quantity come from the text.
void TEdicaoBoletimDistribuicao::gravarLinha(int linha)
{
    TLinhaDeConsumo l;
    l.id = grdConsumo->item(linha, Col::Classificacao)->data(Qt::UserRole).toInt();
    l.producao = grdConsumo->item(linha, Col::ServicoNumero)->data(Qt::UserRole);
    l.equipamento = EhEquipamento ? QVariant() : grdConsumo->item(linha, Col::EquipamentoNumero)->data(Qt::UserRole);
    const QString classe = grdConsumo->item(linha, Col::Classificacao)->text().trimmed();
    if (!classe.isEmpty())
        l.classificacao = classe;
    const QString qtde = grdConsumo->item(linha, Col::Consumida)->text().trimmed();
    l.qtde = qtde.isEmpty() ? 0 : brasilDaDistribuicao().toDouble(qtde);
    // a new line waits for its service or equipment before it is written
    if (l.id == 0 && l.producao.isNull() && l.equipamento.isNull())
        return;
    // A quantity typed first on the blank line waits in its cell and is sent along once the
    // service or equipment is given.
    GravarConsumoDistribuido(ModuloDados->Empresa, Boletim, Insumo, l);
    // Brings the new record's id, the new total and a fresh blank line into the grid.
    recarregarLinhas();
}

// Does nothing when no row is current or when the current one is the blank line, whose missing id
// reads as 0. Only answer 6 to the question goes on to the deletion.
void TEdicaoBoletimDistribuicao::ExcluirLinha()
{
    const int linha = grdConsumo->currentRow();
    if (linha < 0)
        return;
    const int id = grdConsumo->item(linha, Col::Classificacao)->data(Qt::UserRole).toInt();
    if (id == 0)
        return;
    if (MensagemPergunta(QString::fromUtf8("Você confirma a exclusão deste registro ?"), 4 + 0x100) != 6)
        return;
    ExcluirConsumoDistribuido(ModuloDados->Empresa, Boletim, Insumo, id);
    // Reloads directly and not through the queue, since the button starts this and no cell is
    // being committed.
    carregarLinhas();
}

// The input is loaded before the window is shown, so an unknown input throws without opening it.
// The call returns when the window closes, and the rows are already stored by then.
void AbrirEdicaoBoletimDistribuicao(int boletim, int insumo, double estoque)
{
    TEdicaoBoletimDistribuicao janela(ui::mainWindow());
    janela.CarregarInsumo(boletim, insumo, estoque);
    ui::runModal(&janela);
}
