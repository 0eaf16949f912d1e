#include "works/cronograma/MontarCronogramaDoServico.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

namespace {

QTableWidgetItem *celula(const QString &texto, bool editavel)
{
    auto *c = new QTableWidgetItem(texto);
    if (!editavel)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

// The days of a month are spun from 1 to 31; below 1 the box is blank, the day not given.
class TDiaDoMes : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *dia = new QSpinBox(pai);
        dia->setRange(0, 31);
        dia->setSpecialValueText(QStringLiteral(" "));
        return dia;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        static_cast<QSpinBox *>(editor)->setValue(indice.data(Qt::EditRole).toString().trimmed().toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        auto *dia = static_cast<QSpinBox *>(editor);
        dia->interpretText();
        modelo->setData(indice, dia->value() > 0 ? QString::number(dia->value()) : QString(), Qt::EditRole);
    }
};

}

TMontarCronogramaDoServico::TMontarCronogramaDoServico(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("MontarCronogramaDoServico"));
    setWindowTitle(QStringLiteral("Cronograma"));
    auto *raiz = new QVBoxLayout(this);
    grdMeses = new QTableWidget(0, 4, this);
    grdMeses->setObjectName(QStringLiteral("grdMeses"));
    grdMeses->setHorizontalHeaderLabels({QString::fromUtf8("Mês"), QStringLiteral("%"), QStringLiteral("Inicio"), QStringLiteral("Final")});
    grdMeses->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMeses->setSelectionMode(QAbstractItemView::MultiSelection);
    grdMeses->horizontalHeader()->setStretchLastSection(true);
    for (int coluna : {2, 3})
        grdMeses->setItemDelegateForColumn(coluna, new TDiaDoMes(grdMeses));
    raiz->addWidget(grdMeses, 1);
    auto *botoes = new QHBoxLayout;
    btnDistribuir = new QPushButton(QStringLiteral("Distribuir"), this);
    btnDistribuir->setObjectName(QStringLiteral("btnDistribuir"));
    btnLimpar = new QPushButton(QString::fromUtf8("Limpar seleção"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnReprogramar = new QPushButton(QStringLiteral("Reprogramar"), this);
    btnReprogramar->setObjectName(QStringLiteral("btnReprogramar"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnDistribuir, btnLimpar, btnReprogramar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(btnDistribuir, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarCronogramaDoServico::btnDistribuirClick"), [this] { Distribuir(); }));
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        grdMeses->clearSelection();
        selecao_.clear();
    });
    connect(btnReprogramar, &QPushButton::clicked, this, [this] { Reprogramar(); });
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarCronogramaDoServico::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    connect(grdMeses->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        std::vector<int> agora;
        for (const QModelIndex &i : grdMeses->selectionModel()->selectedRows())
            agora.push_back(i.row());
        std::erase_if(selecao_, [&](int r) { return std::find(agora.begin(), agora.end(), r) == agora.end(); });
        std::sort(agora.begin(), agora.end());
        for (int r : agora)
            if (std::find(selecao_.begin(), selecao_.end(), r) == selecao_.end())
                selecao_.push_back(r);
    });
}

void TMontarCronogramaDoServico::Montar(int servico, const QDate &inicio, double duracao, bool editavel)
{
    servico_ = servico;
    inicio_ = inicio;
    duracao_ = duracao;
    std::map<int, TMesDoCronograma> meses;
    Programacao = 1;
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryCronograma"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString::fromUtf8("select [Programação] as P, [Mês] as M, Porcentual, Inicio, Final from [CronogramaServiçoObra] "
                                   "where [Id_ServiçosObra] = :Servico and [Programação] = (select max([Programação]) from [CronogramaServiçoObra] "
                                   "where [Id_ServiçosObra] = :Servico) order by [Mês]"));
        q.paramByName(QStringLiteral("Servico")).setValue(servico);
        q.open();
        for (; !q.eof(); q.next()) {
            Programacao = q.fieldByName(QStringLiteral("P")).value().toInt();
            const int m = q.fieldByName(QStringLiteral("M")).value().toInt();
            meses[m] = {m, q.fieldByName(QStringLiteral("Porcentual")).value().toInt(), q.fieldByName(QStringLiteral("Inicio")).value().toInt(),
                        q.fieldByName(QStringLiteral("Final")).value().toInt()};
        }
    }
    const bool novo = meses.empty();
    const int total = MesesDaObra(inicio, duracao);
    for (int m = 0; m < total; ++m)
        if (!meses.count(m))
            meses[m] = {m, 0, 0, 0};
    setWindowTitle(QString::fromUtf8("Cronograma número %1").arg(Programacao));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    grdMeses->setRowCount(0);
    grdMeses->setRowCount(int(meses.size()));
    int linha = 0;
    for (const auto &[m, mes] : meses) {
        const auto dia = [](int d) { return d > 0 ? QString::number(d) : QString(); };
        auto *rotulo = celula(br.toString(DataDoMesDaObra(inicio, m), QStringLiteral("MMMM/yyyy")), false);
        rotulo->setData(Qt::UserRole, m);
        grdMeses->setItem(linha, 0, rotulo);
        grdMeses->setItem(linha, 1, celula(mes.porcentual > 0 ? QString::number(mes.porcentual) : QString(), editavel));
        grdMeses->setItem(linha, 2, celula(dia(mes.inicio), editavel));
        grdMeses->setItem(linha, 3, celula(dia(mes.final), editavel));
        ++linha;
    }
    if (novo && editavel)
        grdMeses->selectAll();
    btnReprogramar->setEnabled(!novo);
    for (QPushButton *b : {btnDistribuir, btnLimpar, btnReprogramar, btnOk})
        b->setVisible(editavel);
    if (!editavel)
        btnCancelar->setText(QStringLiteral("Fechar"));
}

void TMontarCronogramaDoServico::Distribuir()
{
    const std::vector<int> p = DistribuirPorcentuais(int(selecao_.size()));
    for (int r = 0; r < grdMeses->rowCount(); ++r)
        for (int c = 1; c <= 3; ++c)
            grdMeses->item(r, c)->setText(QString());
    for (size_t i = 0; i < selecao_.size(); ++i)
        grdMeses->item(selecao_[i], 1)->setText(QString::number(p[i]));
}

void TMontarCronogramaDoServico::Reprogramar()
{
    ++Programacao;
    setWindowTitle(QString::fromUtf8("Cronograma número %1").arg(Programacao));
    btnReprogramar->setEnabled(false);
}

std::vector<TMesDoCronograma> TMontarCronogramaDoServico::Meses() const
{
    std::vector<TMesDoCronograma> meses;
    for (int r = 0; r < grdMeses->rowCount(); ++r) {
        const auto inteiro = [&](int c) {
            const QString t = grdMeses->item(r, c)->text().trimmed();
            bool ok = t.isEmpty();
            const int v = t.isEmpty() ? 0 : t.toInt(&ok);
            if (!ok || v < 0 || (c > 1 && (v > 31 || (!t.isEmpty() && v < 1))))
                throw EErro(QString::fromUtf8("'%1' não é um valor válido").arg(t));
            return v;
        };
        meses.push_back({grdMeses->item(r, 0)->data(Qt::UserRole).toInt(), inteiro(1), inteiro(2), inteiro(3)});
    }
    return meses;
}

void TMontarCronogramaDoServico::btnOkClick()
{
    TAmpulheta ampulheta;
    const std::vector<TMesDoCronograma> meses = Meses();
    ConferirCronograma(meses, inicio_, duracao_);
    GravarCronograma(ModuloDados->Empresa, servico_, Programacao, meses);
    done(int(ui::ModalResult::Ok));
}

bool AbrirMontarCronogramaDoServico(QWidget *dono, int servico, const QDate &inicio, double duracao, bool editavel)
{
    TMontarCronogramaDoServico janela(dono);
    janela.Montar(servico, inicio, duracao, editavel);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
