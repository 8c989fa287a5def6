#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "edoc/documents/ModeloDocumento.h"

namespace ui {
class Component;
}

// How the two print forms put a template out: a word-processor file filled per row and opened or
// printed through the office program, a report previewed or printed by the report engine.
namespace saida_modelo {

// Message boxes with the forms' captions.
void advertencia(const QString& texto, unsigned icone);
void concluido();
// "NENHUM": the no-software message.
void semSoftware();
// Whether the office program is there; when not, says so.
bool iniciaOpenOffice();
// The filled copy could not be written or the template is no word-processor file.
void semAcessoAoModelo();

// Opens each filled copy with the desktop's program.
void visualizaArquivos(const QStringList& arquivos);
// Converts each copy to PDF and sends it to the printer, waiting for our own job to leave the queue.
void imprimeArquivos(const QStringList& arquivos, const QString& impressora, int copias);
// The report over the template's pipelines: previewed in the preview window or printed.
void relatorio(ui::Component* dono, TMotorModelo& motor, const TModeloDocumento& modelo, bool visualiza,
    const std::function<void()>& depoisDeCarregar = {}, const QString& impressora = {}, int copias = 1);

} // namespace saida_modelo
