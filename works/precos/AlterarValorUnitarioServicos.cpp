/*
 * Shows each place where one input takes part in the compositions of a works and, depending on the
 * mode, deletes it from all of them or replaces it. The constructor lays out the window for its
 * mode, then loads the participation rows and, only for a replacement, the list of substitutes.
 * btnExcluirClick confirms, makes the change and closes with OK, which
 * AbrirAlterarValorUnitarioServicos turns into true for its caller. The number in edtSubstituto is
 * what the replacement uses; the combo only helps to fill it.
 */
#include "works/precos/AlterarValorUnitarioServicos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/boletim/EdicaoBoletim.h"
#include "works/composicao/ComposicaoObra.h"
#include "works/precos/PrecosDosInsumos.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TAlterarValorUnitarioServicos::TAlterarValorUnitarioServicos(QWidget *dono, int insumo, int obra, Modo modo)
    : QDialog(dono), Insumo(insumo), Obra(obra), ModoDaJanela(modo)
{
    setObjectName(QStringLiteral("AlterarValorUnitarioServicos"));
    auto *raiz = new QVBoxLayout(this);
    grdServicos = new QTableWidget(0, 7, this);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    grdServicos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdServicos->setHorizontalHeaderLabels({QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Unid."), QStringLiteral("Qtde"),
                                            QStringLiteral("Auxiliar"), QStringLiteral("Insumo~Qtde"), QStringLiteral("Insumo~Valor unit.")});
    grdServicos->horizontalHeader()->setSectionResizeMode(Descricao, QHeaderView::Stretch);
    raiz->addWidget(grdServicos);
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto *botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    auto *rotSubstituto = new QLabel(QStringLiteral("Substituir por:"), pnlBotoes);
    edtSubstituto = new QLineEdit(pnlBotoes);
    edtSubstituto->setObjectName(QStringLiteral("edtSubstituto"));
    edtSubstituto->setMaximumWidth(80);
    rotSubstituto->setBuddy(edtSubstituto);
    cbxSubstituto = new QComboBox(pnlBotoes);
    cbxSubstituto->setObjectName(QStringLiteral("cbxSubstituto"));
    cbxSubstituto->setEditable(true);
    // Text typed in the combo is never added as a line, so each line keeps a number behind it.
    cbxSubstituto->setInsertPolicy(QComboBox::NoInsert);
    cbxSubstituto->setMinimumWidth(260);
    btnExcluir = new QPushButton(modo == Modo::Substituir ? QStringLiteral("Substituir") : QStringLiteral("Excluir"), pnlBotoes);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnExcluir->setAutoDefault(false);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), pnlBotoes);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{rotSubstituto, edtSubstituto, cbxSubstituto})
        w->setVisible(modo == Modo::Substituir);
    botoes->addWidget(rotSubstituto);
    botoes->addWidget(edtSubstituto);
    botoes->addWidget(cbxSubstituto, 1);
    botoes->addStretch(1);
    botoes->addWidget(btnExcluir);
    botoes->addWidget(cancelar);
    raiz->addWidget(pnlBotoes);
    // the view mode only shows where the input takes part
    pnlBotoes->setVisible(modo != Modo::Ver);
    resize(820, 380);
    connect(btnExcluir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAlterarValorUnitarioServicos::btnExcluirClick"), [this] { btnExcluirClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    // the number typed shows its description, the description picked writes its number
    connect(edtSubstituto, &QLineEdit::textEdited, this, [this](const QString &t) {
        // "12" selects the line whose data is 12; "12a" or a number not in the list leaves no line
        // selected. textEdited comes only from the user's typing, so the setText made by the combo
        // below does not come back here.
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        const QSignalBlocker bloqueio(cbxSubstituto);
        cbxSubstituto->setCurrentIndex(ok ? cbxSubstituto->findData(n) : -1);
    });
    // activated fires only when the user picks a line. The copy is needed because btnExcluirClick
    // never reads the combo.
    connect(cbxSubstituto, &QComboBox::activated, this, [this](int i) {
        if (i >= 0)
            edtSubstituto->setText(QString::number(cbxSubstituto->itemData(i).toInt()));
    });
    if (!ModuloDados)
        return;
    // Runs in all three modes, so the rows affected are on view before a deletion or replacement
    // is confirmed.
    carregarParticipacao();
    if (modo == Modo::Substituir)
        carregarSubstitutos();
}

void TAlterarValorUnitarioServicos::carregarSubstitutos()
{
    db::Dataset r(QStringLiteral("qrySubstitutos"));
    r.setLockType(db::LockType::ReadOnly);
    r.setConnection(&ModuloDados->Empresa);
    // A null Inativo counts as active, and references tied to a service are left out.
    r.setSql(QString::fromUtf8("select Ident, Codref, Numref, Unidade from REF where coalesce(Inativo, 'N') = 'N' "
                               "and TipoInsumo in ('Diversos', 'Mão de obra', 'Equipamento', 'Material') and [Serviço] is null order by Ident"));
    r.open();
    const QSignalBlocker bloqueio(cbxSubstituto);
    cbxSubstituto->clear();
    // A line reads like "AREIA  (A2)", Ident and then Codref, and carries Numref as an int, which
    // is what findData is given when a number is typed.
    for (; !r.eof(); r.next())
        cbxSubstituto->addItem(r.field(0).asString().trimmed() + QStringLiteral("  (") + r.field(1).asString().trimmed() + u')', r.field(2).value().toInt());
    // A combo selects its first line by itself when filled; cleared so that no substitute seems
    // chosen while the number is still blank.
    cbxSubstituto->setCurrentIndex(-1);
}

void TAlterarValorUnitarioServicos::btnExcluirClick()
{
    const bool substituir = ModoDaJanela == Modo::Substituir;
    // Needed besides the hidden panel: below, whatever is not a replacement is a deletion.
    if (ModoDaJanela == Modo::Ver)
        return;
    // Only the answer 6 goes on; any other leaves the window open with nothing changed.
    if (MensagemPergunta(QString::fromUtf8(substituir ? "Substituir este insumo em todas as composições ?" : "Excluir este insumo de todas as composições ?"),
                         4 + 0x100)
        != 6)
        return;
    TAmpulheta ampulheta;
    if (substituir)
        // not a number: 0, which no input has
        SubstituirInsumoDaObra(ModuloDados->Empresa, Obra, Insumo, edtSubstituto->text().trimmed().toInt());
    else
        ExcluirInsumoDaObra(ModuloDados->Empresa, Obra, Insumo);
    // Skipped if the change throws, so OK is never returned for a change that failed.
    done(int(ui::ModalResult::Ok));
}

// Works in two passes: the items are first read into a vector, because their order depends on the
// code of the principal row, which comes from a separate query. Only then is the grid filled.
void TAlterarValorUnitarioServicos::carregarParticipacao()
{
    const int insumo = Insumo, obra = Obra;
    db::Connection &c = ModuloDados->Empresa;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    {
        db::Dataset r(QStringLiteral("qryInsumoDaParticipacao"));
        r.setLockType(db::LockType::ReadOnly);
        r.setConnection(&c);
        r.setSql(QStringLiteral("select IDENT, Unidade from REF where NUMREF = :P0"));
        r.paramByName(QStringLiteral("P0")).setValue(insumo);
        r.open();
        // If the input is not found, the title is still set, with the names left blank.
        setWindowTitle(QString::fromUtf8("Participação do insumo ") + (r.eof() ? QString() : r.field(0).asString().trimmed()) + QStringLiteral(" em ")
                       + (r.eof() ? QString() : r.field(1).asString().trimmed()));
    }
    db::Dataset q(QStringLiteral("qryParticipacao"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&c);
    // One line per item, so an input used twice in the same composition appears twice. Linha is
    // the row that holds the item, Principal the row dbo.ObterServicoPrincipal gives for it; they
    // are equal when the item has no auxiliary row in between.
    q.setSql(QString::fromUtf8("select i.Identificador, i.[Id_ServiçosObra] as Linha, i.Qtde, i.Valor, dbo.ObterServicoPrincipal(i.[Id_ServiçosObra]) as Principal "
                               "from [ItensServiçoObra] i join [ServiçosObra] s on s.Identificador = i.[Id_ServiçosObra] "
                               "where s.Obra = :P0 and i.Material = :P1"));
    q.paramByName(QStringLiteral("P0")).setValue(obra);
    q.paramByName(QStringLiteral("P1")).setValue(insumo);
    q.open();
    struct Linha {
        QString codigo;
        int item, linha, principal;
        double qtde, valor;
    };
    std::vector<Linha> linhas;
    // The values follow the order of the struct's fields, not of the select: Principal, field 4,
    // goes in before Qtde and Valor, fields 2 and 3. The code is left blank until the next pass.
    for (; !q.eof(); q.next())
        linhas.push_back({QString(), q.field(0).value().toInt(), q.field(1).value().toInt(), q.field(4).value().toInt(), q.field(2).value().toDouble(),
                          q.field(3).value().toDouble()});
    QString mascara;
    {
        db::Dataset m(QStringLiteral("qryMascaraDaParticipacao"));
        m.setLockType(db::LockType::ReadOnly);
        m.setConnection(&c);
        m.setSql(QString::fromUtf8("select Mascara from Obra where [Número] = :P0"));
        m.paramByName(QStringLiteral("P0")).setValue(obra);
        m.open();
        // Blank when the works is not found; CodigoNaMascara then receives an empty mask.
        mascara = m.eof() ? QString() : m.field(0).asString().trimmed();
    }
    struct Principal {
        QString codigo, descricao, unidade;
        double qtde = 0;
    };
    // Runs one query per call, and is called twice for each item, for the sort and for the
    // display. A row not found gives blank texts and quantity 0 instead of stopping the list.
    const auto principal = [&](int id) {
        db::Dataset p(QStringLiteral("qryPrincipalDaParticipacao"));
        p.setLockType(db::LockType::ReadOnly);
        p.setConnection(&c);
        // The left join keeps rows without a service, which show their own Titulo as description.
        p.setSql(QString::fromUtf8("select s.[Código], coalesce(v.[Descrição], s.Titulo), v.Unidade, s.Qtde from [ServiçosObra] s "
                                   "left join [Serviço] v on v.[Número] = s.[Serviço] where s.Identificador = :P0"));
        p.paramByName(QStringLiteral("P0")).setValue(id);
        p.open();
        return p.eof() ? Principal{} : Principal{p.field(0).asString().trimmed(), p.field(1).asString(), p.field(2).asString(), p.field(3).value().toDouble()};
    };
    // Must come before the sort, which compares these codes.
    for (Linha &l : linhas)
        l.codigo = principal(l.principal).codigo;
    // Items with the same code go by their identifier: 7 and 3 under one code come out as 3, 7.
    // The code compared is the stored one, since the mask is applied only to the text shown.
    std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return std::tie(a.codigo, a.item) < std::tie(b.codigo, b.item); });
    TComposicaoObra composicao(c);
    for (const Linha &l : linhas) {
        const Principal p = principal(l.principal);
        // the auxiliary rows between the item and its spreadsheet row, that one left out
        QStringList caminho;
        // An item directly in its principal row keeps an empty path and a blank Auxiliar cell.
        // Otherwise a path "A->B->C" is split in three, loses "C" and is shown as "A->B".
        if (l.linha != l.principal) {
            caminho = composicao.MontarCaminhoServicoObra(l.linha).split(QStringLiteral("->"));
            if (!caminho.isEmpty())
                caminho.removeLast();
        }
        const int r = grdServicos->rowCount();
        grdServicos->insertRow(r);
        // The order must match the seven column titles, as the loop below uses the position as the
        // column. The principal's quantity has 2 decimals, the input's quantity and value have 4:
        // 1.5 is "1,50" in one and "1,5000" in the others.
        const QStringList textos{CodigoNaMascara(p.codigo, mascara), p.descricao, p.unidade, br.toString(p.qtde, 'f', 2), caminho.join(QStringLiteral("->")),
                                 br.toString(l.qtde, 'f', 4), br.toString(l.valor, 'f', 4)};
        for (int k = 0; k < textos.size(); ++k)
            grdServicos->setItem(r, k, new QTableWidgetItem(textos.at(k)));
    }
}

bool AbrirAlterarValorUnitarioServicos(int insumo, int obra, bool excluir, bool substituir)
{
    using Modo = TAlterarValorUnitarioServicos::Modo;
    // Owned by the modal window in front, when there is one, so that it opens over the list that
    // called it. If both flags are true the replacement wins; with neither the window only shows,
    // and the result is false because nothing there closes it with OK.
    TAlterarValorUnitarioServicos janela(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : ui::mainWindow(), insumo, obra,
                                         substituir ? Modo::Substituir : excluir ? Modo::Excluir : Modo::Ver);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
