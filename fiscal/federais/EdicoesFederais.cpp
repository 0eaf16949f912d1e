/*
 * Builds two edit windows on TEdicaoBase, one for the TabIRRF row of a date and one for the DACON
 * lines. The IRRF window lays its boxes on a grid and watches the focus of the date box: on entry
 * it notes the row's date, on exit it queues BuscarVigencia, which compares the two and reloads
 * TabelaEdicao through the CHAVE parameter. vigenciaAoEntrar_ and buscando_ carry the state
 * between those steps. The DACON window binds its grid to the whole table and has no such search.
 */
#include "fiscal/federais/EdicoesFederais.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QMetaObject>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

TEdicaoIRRF::TEdicaoIRRF(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoIRRF"));
    setWindowTitle(QStringLiteral("Tabela de IRRF: Edição"));
    TabelaEdicao.setSql(QString::fromUtf8("select * from TabIRRF where Vigência=:CHAVE"));

    auto *grade = new QGridLayout;
    // Makes a box bound to one column. The column name goes through fromUtf8 because some, such as
    // Vigência, have accents; the object name is plain Latin-1.
    const auto campo = [this](const char *nome, const char *coluna) {
        return new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(coluna));
    };
    edtVigencia = campo("edtVigencia", "Vigência");
    QPalette p = edtVigencia->palette();
    p.setColor(QPalette::Text, Qt::red);
    edtVigencia->setPalette(p);
    edtVigencia->installEventFilter(this);
    int linha = 0;
    auto *vigencia = new QLabel(QString::fromUtf8("Vigência"), this);
    vigencia->setBuddy(edtVigencia);
    grade->addWidget(vigencia, linha, 0);
    grade->addWidget(edtVigencia, linha++, 1);
    grade->addWidget(new QLabel(QStringLiteral("Limite"), this), linha, 1);
    grade->addWidget(new QLabel(QStringLiteral("Percentual"), this), linha, 2);
    grade->addWidget(new QLabel(QStringLiteral("Parcela a deduzir"), this), linha++, 3);
    // A null column leaves its cell empty: "Isento" has a limit alone, and "Valores superiores"
    // has no limit but a rate and a deduction.
    const struct {
        const char *Rotulo, *Limite, *Percentual, *Deducao;
    } faixas[] = {{"Isento", "LimiteIsento", nullptr, nullptr},
                  {"Faixa 1", "LimiteFaixa1", "PercFaixa1", "DedFaixa1"},
                  {"Faixa 2", "LimiteFaixa2", "PercFaixa2", "DedFaixa2"},
                  {"Faixa 3", "LimiteFaixa3", "PercFaixa3", "DedFaixa3"},
                  {"Valores superiores", nullptr, "PercSup", "DedSup"}};
    for (const auto &f : faixas) {
        grade->addWidget(new QLabel(QString::fromUtf8(f.Rotulo), this), linha, 0);
        int coluna = 1;
        for (const char *c : {f.Limite, f.Percentual, f.Deducao}) {
            // The temporary byte array lives to the end of this expression, long enough for campo
            // to copy the name. LimiteFaixa1 gives the object name edtLimiteFaixa1.
            if (c)
                grade->addWidget(campo((QStringLiteral("edt") + QString::fromLatin1(c)).toLatin1().constData(), c), linha, coluna);
            // Advances for a null column too, so the rate of "Valores superiores" still falls
            // under "Percentual" in column 2.
            ++coluna;
        }
        ++linha;
    }
    for (const auto &[rotulo, coluna, nome] : {std::tuple{"Valor a deduzir por dependente:", "Dependente", "edtDependente"},
                                               std::tuple{"Valor da dedução simplificada:", "DeduçãoSimplificada", "edtDeducaoSimplificada"}}) {
        TDBEdicao *e = campo(nome, coluna);
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(e);
        grade->addWidget(l, linha, 0, 1, 3);
        grade->addWidget(e, linha++, 3);
    }
    AreaCliente()->addLayout(grade);
    AreaCliente()->addStretch();
    btnOK->hide();
    resize(520, 300);
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

bool TEdicaoIRRF::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtVigencia && !buscando_) {
        // Remembers the date of the row on screen. BuscarVigencia compares with it, and restores
        // it if the operator declines.
        if (evento->type() == QEvent::FocusIn && TabelaEdicao.isActive())
            vigenciaAoEntrar_ = TabelaEdicao.fieldByName(QString::fromUtf8("Vigência")).value();
        else if (evento->type() == QEvent::FocusOut)
            // once the box has written the date it shows into the row
            QMetaObject::invokeMethod(this, [this] { BuscarVigencia(); }, Qt::QueuedConnection);
    }
    return TEdicaoBase::eventFilter(objeto, evento);
}

// Reloads the window for the date in the field. It does nothing when the date is the one noted on
// entry, so passing through the box costs no query and drops no changes.
void TEdicaoIRRF::BuscarVigencia()
{
    if (!TabelaEdicao.isActive() || buscando_)
        return;
    // While this is set, eventFilter ignores the date box, so focus moving during the question or
    // the reload neither overwrites vigenciaAoEntrar_ nor queues another search.
    TValorTemporario busca(buscando_, true);
    db::Field &campo = TabelaEdicao.fieldByName(QString::fromUtf8("Vigência"));
    // A copy, taken before the row is cancelled and the dataset closed. The field is looked up
    // again after the reopening instead of going through campo.
    const QVariant data = campo.value();
    if (data == vigenciaAoEntrar_)
        return;
    // the brackets typed for the other date would be dropped with it: asked first
    if (TabelaEdicao.state() == db::DatasetState::Edit) {
        bool outras = false;
        // The date itself is left out of the comparison, since it has just changed; what counts is
        // another column differing from its stored value.
        for (int i = 0; i < TabelaEdicao.fieldCount(); ++i) {
            const db::Field &f = TabelaEdicao.field(i);
            if (&f != &campo && f.value() != f.oldValue())
                outras = true;
        }
        if (outras && Perguntar(QString::fromUtf8("As alterações não aplicadas desta vigência serão descartadas. Deseja continuar?"),
                                pbSimNao | pbSegundoBotaoPadrao)
                          != rpSim) {
            // Any reply but rpSim puts the former date back and keeps the other typed values in
            // the row.
            campo.setValue(vigenciaAoEntrar_);
            return;
        }
    }
    {
        TValorTemporario ignorando(IgnorarAlteracoes, true);
        // asked above: the base's own question would come again
        TValorTemporario semPergunta(Interativo, false);
        TabelaEdicao.cancel();
        TabelaEdicao.close();
        db::Param &chave = TabelaEdicao.paramByName(QStringLiteral("CHAVE"));
        // With a null date the SQL comparison matches no row, so the branch below starts a blank
        // one.
        chave.setValue(data.isNull() ? QVariant() : data);
        TabelaEdicao.open();
        // A date not yet in the table, say 01/02/2024, gets a new row with Vigência already filled
        // in.
        if (TabelaEdicao.isEmpty()) {
            TabelaEdicao.append();
            if (!data.isNull())
                TabelaEdicao.fieldByName(QString::fromUtf8("Vigência")).setValue(data);
        }
    }
    // The loaded date becomes the reference, so leaving the box again unchanged ends at the
    // comparison above.
    vigenciaAoEntrar_ = data;
    AtualizarControles();
}

TEdicaoDACON::TEdicaoDACON(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoDACON"));
    setWindowTitle(QStringLiteral("DACON: Edição"));
    // by its table, so what is saved is read back by its key
    TabelaEdicao.setTableName(QStringLiteral("DACON"));
    grdUnidade = new TGradeEdicao(this);
    grdUnidade->setObjectName(QStringLiteral("grdUnidade"));
    grdUnidade->setDataSource(&dtsTabelaEdicao);
    grdUnidade->setSelected({QString::fromUtf8("Número\t10\tNúmero"), QString::fromUtf8("Descrição\t95\tDescrição")});
    AreaCliente()->addWidget(grdUnidade, 1);
    // each line its own record, added in the grid or by "Incluir"
    btnOK->hide();
    resize(720, 400);
    TabelaEdicao.open();
    Inicializar();
    // the base opened a new row; the grid starts on the first line
    {
        TValorTemporario ignorando(IgnorarAlteracoes, true);
        TabelaEdicao.cancel();
        TabelaEdicao.first();
    }
}

namespace fiscal::federais {

// The window is a child of the main window. The TAmpulheta lives to the end of the function and so
// spans the constructor, which already opens the table.
void AbrirEdicaoIRRF()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoIRRF(ui::mainWindow()));
}

void AbrirEdicaoDACON()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoDACON(ui::mainWindow()));
}

}
